/*
 * Turns four possible inputs into one pair of axes per frame. Update clears the last result, then
 * tries the pointer, the scripted value, the keys and the gamepad in that order and stops at the
 * first that drives the stick. A held pointer wins even while its axes read 0. The pointer id and
 * origin carry a drag from one frame to the next.
 */
#include "engine/input/Joystick.h"

#include "engine/input/Input.h"

#include <glm/geometric.hpp>

#include <cassert>

namespace Engine {

Joystick::Joystick(JoystickSettings settings) { SetSettings(settings); }

void Joystick::SetSettings(const JoystickSettings& settings) {
  assert(settings.radius > 0 && "Joystick: the radius is the drag distance for full deflection and must be > 0");
  assert(settings.deadZone >= 0 && settings.deadZone < 1 && "Joystick: the dead zone is a fraction in [0, 1)");
  _settings = settings;
}

void Joystick::Reset() {
  _pointer.reset();
  _axes = glm::vec2(0.0f);
  _source = JoystickSource::None;
}

glm::vec2 Joystick::ApplyDeadZone(glm::vec2 value) const {
  const float length = glm::length(value);
  // The value is cut, not rescaled: with a dead zone of 0.1, length 0.1 gives 0 and 0.11 stays
  // 0.11.
  if (length <= _settings.deadZone) return glm::vec2(0.0f);
  return length > 1.0f ? value / length : value;
}

bool Joystick::FollowPointer(const Input& input) {
  if (!_pointer) {
    const Pointer* primary = input.Primary();
    // The stick is grabbed only on the frame of the press, so a finger that began over the UI
    // cannot take it later by sliding off.
    if (!input.PrimaryPressed() || !primary || !primary->held || primary->startedOverUi) return false;
    _pointer = primary->id;
    _origin = primary->downPosition;
  }
  const Pointer* pointer = input.FindPointer(*_pointer);
  if (!pointer || !pointer->held) {
    _pointer.reset();
    return false;
  }

  glm::vec2 offset = (pointer->position - _origin) / _settings.radius;
  const float length = glm::length(offset);
  if (length > 1.0f) {
    offset /= length;
    // With radius 100 and a finger 150 to the right, the origin moves 50 right, so turning back
    // lowers the axis at once.
    if (_settings.originFollows) _origin = pointer->position - offset * _settings.radius;
  }
  _handle = _origin + offset * _settings.radius;
  _axes = ApplyDeadZone(offset);
  _source = JoystickSource::Pointer;
  return true;
}

void Joystick::Update(const Input& input) {
  _axes = glm::vec2(0.0f);
  _source = JoystickSource::None;
  if (FollowPointer(input)) return;

  if (const auto scripted = input.ScriptedJoystick()) {
    _axes = ApplyDeadZone(*scripted);
    // A scripted value inside the dead zone does not block the keys or the gamepad.
    if (_axes != glm::vec2(0.0f)) {
      _source = JoystickSource::Script;
      return;
    }
  }
  if (_settings.keyboard) {
    auto held = [&](Key a, Key b) { return input.KeyHeld(a) || input.KeyHeld(b); };
    const glm::vec2 keys(float(held(Key::Right, Key::D)) - float(held(Key::Left, Key::A)),
                         float(held(Key::Up, Key::W)) - float(held(Key::Down, Key::S)));
    _axes = ApplyDeadZone(keys);
    if (_axes != glm::vec2(0.0f)) {
      _source = JoystickSource::Keyboard;
      return;
    }
  }
  if (_settings.gamepad) {
    _axes = ApplyDeadZone(input.GamepadStick());
    if (_axes != glm::vec2(0.0f)) _source = JoystickSource::Gamepad;
  }
}

} // namespace Engine
