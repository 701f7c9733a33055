/*
 * Ties a Joystick to a component's life. Field values land in the component's own settings, Awake
 * repairs them and hands them to the joystick, and enabling or disabling adds it to or removes it
 * from the input system.
 */
#include "engine/input/JoystickControl.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

void JoystickControl::VisitFields(FieldVisitor& v) {
  v.Field("_radius", _settings.radius);
  v.Field("_deadZone", _settings.deadZone);
  v.Field("_originFollows", _settings.originFollows);
  v.Field("_keyboard", _settings.keyboard);
  v.Field("_gamepad", _settings.gamepad);
}

void JoystickControl::Awake() {
  // Loaded values come from data files: keep them usable rather than assert on them.
  if (!(_settings.radius > 0)) {
    // The negated test also catches NaN, which would pass a plain radius <= 0.
    Log::Error(Name() + ": JoystickControl _radius must be > 0; using 100");
    _settings.radius = 100.0f;
  }
  if (!(_settings.deadZone >= 0 && _settings.deadZone < 1)) {
    Log::Error(Name() + ": JoystickControl _deadZone must be in [0, 1); using 0.1");
    _settings.deadZone = 0.1f;
  }
  _joystick.SetSettings(_settings);
}

void JoystickControl::SetSettings(const JoystickSettings& settings) {
  _settings = settings;
  _joystick.SetSettings(settings);
}

void JoystickControl::OnEnable() {
  _system = InputSystem::Current();
  // The system keeps this member's address, so OnDisable must take it out before the component
  // goes away.
  if (_system) _system->AddJoystick(_joystick);
}

void JoystickControl::OnDisable() {
  if (_system) _system->RemoveJoystick(_joystick);
  _system = nullptr;
  _joystick.Reset();
}

void RegisterInputTypes() { ComponentRegistry::Add<JoystickControl>("JoystickControl"); }

} // namespace Engine
