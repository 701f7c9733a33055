#pragma once
// The on-screen joystick: a floating stick that appears where the primary pointer goes down and
// gives two axis values in [-1, 1], both 0 inside the dead zone. Drag distance is measured from
// the touch-down point (the origin) in units of the radius; farther than the radius reads as
// full deflection. When no finger holds the stick, scripted joystick values, then the arrow
// keys / WASD (opposite keys cancel; diagonals have length 1), then a gamepad's left stick drive
// the same axes.
//
// Frame loop only: call Update once per frame after the Input has been fed and before anything
// reads the axes. Presses that start over a UI element (Input's UI hook) do not grab the stick.
// The joystick owns nothing; it keeps the id of the pointer that holds it, so a finger that is
// gone simply releases it.

#include <glm/vec2.hpp>

#include <optional>

#include "engine/input/Pointer.h"

namespace Engine {

class Input;

struct JoystickSettings {
  float radius = 100.0f;      // screen pixels from the origin to full deflection; > 0
  float deadZone = 0.1f;      // fraction of full deflection at or below which both axes read 0
  bool originFollows = false; // a finger beyond the radius drags the origin along behind it
  bool keyboard = true;       // arrows and WASD drive the axes
  bool gamepad = true;        // the gamepad's left stick drives the axes
};

// What drives the axes this frame.
enum class JoystickSource { None, Pointer, Script, Keyboard, Gamepad };

class Joystick {
public:
  explicit Joystick(JoystickSettings settings = {});

  void Update(const Input& input);
  // Lets go of the stick: axes 0 until the next press or key.
  void Reset();

  float Horizontal() const { return _axes.x; }
  float Vertical() const { return _axes.y; } // up the screen is positive
  glm::vec2 Direction() const { return _axes; }
  // A finger holds the stick, or another source pushes it beyond the dead zone.
  bool IsPressed() const { return _source != JoystickSource::None; }
  JoystickSource Source() const { return _source; }

  // For drawing, in screen pixels, while a finger holds the stick: where the stick's base sits
  // and where its knob is (the finger's position, kept within the radius).
  glm::vec2 Origin() const { return _origin; }
  glm::vec2 Handle() const { return _handle; }

  const JoystickSettings& Settings() const { return _settings; }
  void SetSettings(const JoystickSettings& settings);

private:
  glm::vec2 ApplyDeadZone(glm::vec2 value) const;
  bool FollowPointer(const Input& input);

  JoystickSettings _settings;
  std::optional<PointerId> _pointer;
  glm::vec2 _origin{0.0f};
  glm::vec2 _handle{0.0f};
  glm::vec2 _axes{0.0f};
  JoystickSource _source = JoystickSource::None;
};

} // namespace Engine
