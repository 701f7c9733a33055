#pragma once
// The on-screen joystick as a scene component: the squad finds the scene's first one and reads
// its axes. While enabled it registers its Joystick with the current runtime's InputSystem, which
// updates it at the start of every frame, so every Update of the frame reads the same values.
// Disabling it lets go of the stick (axes 0). Without an InputSystem the axes stay 0.
//
// Fields (screen pixels and fractions, as in JoystickSettings): "_radius", "_deadZone",
// "_originFollows", "_keyboard", "_gamepad". Changes made through SetSettings apply at once.

#include "engine/input/Joystick.h"
#include "engine/scene/Component.h"

namespace Engine {

class InputSystem;

class JoystickControl : public Component {
public:
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  float Horizontal() const { return _joystick.Horizontal(); }
  float Vertical() const { return _joystick.Vertical(); }
  glm::vec2 Direction() const { return _joystick.Direction(); }
  bool IsPressed() const { return _joystick.IsPressed(); }
  glm::vec2 Origin() const { return _joystick.Origin(); }
  glm::vec2 Handle() const { return _joystick.Handle(); }
  const Joystick& GetJoystick() const { return _joystick; }

  const JoystickSettings& Settings() const { return _settings; }
  void SetSettings(const JoystickSettings& settings);

private:
  JoystickSettings _settings;
  Joystick _joystick;
  InputSystem* _system = nullptr; // the system it is registered with while enabled
};

// Registers the input module's component classes (JoystickControl). Idempotent.
void RegisterInputTypes();

} // namespace Engine
