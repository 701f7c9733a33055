#include "engine/input/InputSystem.h"

#include "engine/input/Joystick.h"

#include <algorithm>
#include <cassert>

namespace Engine {

InputSystem::InputSystem(std::unique_ptr<InputSource> source) : _source(std::move(source)) {}

InputSystem& InputSystem::Install(Runtime& runtime, std::unique_ptr<InputSource> source) {
  InputSystem* system = runtime.FindSystem<InputSystem>();
  if (!system) system = &runtime.AddSystem<InputSystem>();
  if (source) system->SetSource(std::move(source));
  return *system;
}

InputSystem* InputSystem::Current() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->FindSystem<InputSystem>() : nullptr;
}

Input* InputSystem::CurrentInput() {
  InputSystem* system = Current();
  return system ? &system->GetInput() : nullptr;
}

void InputSystem::AddJoystick(Joystick& joystick) {
  assert(std::find(_joysticks.begin(), _joysticks.end(), &joystick) == _joysticks.end() &&
         "InputSystem::AddJoystick: this joystick is already added");
  _joysticks.push_back(&joystick);
}

void InputSystem::RemoveJoystick(Joystick& joystick) { std::erase(_joysticks, &joystick); }

void InputSystem::BeginFrame() {
  _input.BeginFrame();
  if (_source) {
    InputFrame frame;
    if (const TimeState* time = Time::State()) {
      // The runtime has already counted this frame and added its duration when systems begin.
      frame.number = time->frameCount > 0 ? time->frameCount - 1 : 0;
      frame.time = std::max(0.0, time->realTime - static_cast<double>(time->realDeltaTime));
    }
    _source->Feed(_input, frame);
  }
  // A copy: a joystick's owner may not change the list from Update, but keep this robust anyway.
  for (Joystick* joystick : std::vector<Joystick*>(_joysticks)) joystick->Update(_input);
}

} // namespace Engine
