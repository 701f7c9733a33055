#pragma once
// The input state of one frame: pointers (mouse and touches alike), keys, scroll, the gamepad's
// left stick and joystick values from scripted input.
//
// Frame loop only. Each frame the loop calls BeginFrame(), which ends the previous frame's edges
// (pressed / released last exactly one frame) and forgets pointers that went up, and then feeds
// the events that arrived since (an InputSource does this: SdlInputBackend in a window,
// ScriptedInput in headless runs and tests). Game code then only reads. A press and a release
// that both arrive within one frame show as pressed and released in that frame, never held.
//
// Positions are screen pixels with the origin at the bottom-left corner and y pointing up, the
// way swipe directions and UI code expect them. Bad event sequences from a platform (an up for
// a pointer that never went down, a second down for a held finger) are ignored, not asserted.

#include "engine/input/Key.h"
#include "engine/input/Pointer.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

class Input {
public:
  // Answers whether a screen position lies over an interactive UI element. Installed by the UI
  // layer; without it nothing is over the UI.
  using PointerOverUiQuery = std::function<bool(glm::vec2 screenPosition)>;

  // Frame loop: ends the last frame's edges. Call once per frame before feeding events.
  void BeginFrame();

  // Feeding, between BeginFrame and the first reader of the frame.
  void PointerDown(PointerId id, glm::vec2 position, PointerKind kind = PointerKind::Touch);
  void PointerMove(PointerId id, glm::vec2 position); // the mouse moving with no button: hover
  void PointerUp(PointerId id, glm::vec2 position);
  void KeyDown(Key key); // repeats of a held key are ignored
  void KeyUp(Key key);
  void AddScroll(glm::vec2 delta); // wheel steps; y > 0 away from the user
  void SetGamepadStick(glm::vec2 axes);
  // Joystick values from scripted input; they stay until the next call. (0, 0) centres the stick.
  void SetScriptedJoystick(glm::vec2 axes);
  // Every held key and pointer goes up this frame (the window lost focus).
  void ReleaseAll();

  // The primary pointer: the one that went down while no other pointer was held (the left mouse
  // button, or the first finger on a phone). It stays primary until it goes up; a second finger
  // never becomes primary, even after the first lifts.
  bool PrimaryPressed() const { return _primaryPressed; }
  bool PrimaryHeld() const;
  bool PrimaryReleased() const { return _primaryReleased; }
  // Null when no pointer is primary this frame (one released this frame still counts).
  const Pointer* Primary() const;
  // The primary pointer's position, else where the mouse hovers, else the last known position.
  glm::vec2 PointerPosition() const { return _pointerPosition; }

  // Every pointer that is down this frame or went up this frame, in the order they went down.
  const std::vector<Pointer>& Pointers() const { return _pointers; }
  const Pointer* FindPointer(PointerId id) const;

  bool KeyPressed(Key key) const { return Has(key, pressedBit); }
  bool KeyHeld(Key key) const { return Has(key, heldBit); }
  bool AnyKeyHeld() const;
  bool KeyReleased(Key key) const { return Has(key, releasedBit); }
  // By name ("W", "Left", "Space"); an unknown name is a programmer error.
  bool KeyPressed(std::string_view name) const { return KeyPressed(NamedKey(name)); }
  bool KeyHeld(std::string_view name) const { return KeyHeld(NamedKey(name)); }
  bool KeyReleased(std::string_view name) const { return KeyReleased(NamedKey(name)); }

  glm::vec2 Scroll() const { return _scroll; } // summed over this frame
  glm::vec2 GamepadStick() const { return _gamepadStick; }
  std::optional<glm::vec2> ScriptedJoystick() const { return _scriptedJoystick; }

  void SetPointerOverUiQuery(PointerOverUiQuery query) { _overUi = std::move(query); }
  bool IsOverUi(glm::vec2 screenPosition) const { return _overUi && _overUi(screenPosition); }
  bool IsPointerOverUi() const { return IsOverUi(_pointerPosition); }

private:
  static constexpr std::uint8_t heldBit = 1, pressedBit = 2, releasedBit = 4;
  bool Has(Key key, std::uint8_t bit) const { return (_keys[static_cast<int>(key)] & bit) != 0; }
  static Key NamedKey(std::string_view name);
  Pointer* Find(PointerId id);
  bool AnyPointerHeld() const;

  std::vector<Pointer> _pointers;
  std::optional<PointerId> _primaryId;
  bool _primaryPressed = false;
  bool _primaryReleased = false;
  glm::vec2 _pointerPosition{0.0f};
  std::array<std::uint8_t, KeyCount> _keys{};
  glm::vec2 _scroll{0.0f};
  glm::vec2 _gamepadStick{0.0f};
  std::optional<glm::vec2> _scriptedJoystick;
  PointerOverUiQuery _overUi;
};

} // namespace Engine
