#pragma once
// Hooks the Input service into the Runtime's frame. At the start of every frame, before any
// component's Start or Update, the system ends the last frame's edges, lets its InputSource feed
// the events that arrived since, and updates every enabled JoystickControl. The system owns the
// Input and the source; without a source the Input stays idle (headless runs with no script).
// Add it once at start-up: InputSystem::Install(runtime, source).
//
// The source is fed the frame's number (0 for the runtime's first frame) and the unscaled time
// at the frame's start, so a script replays on the same frames in every headless run.

#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/scene/Runtime.h"

#include <memory>
#include <vector>

namespace Engine {

class Joystick;

class InputSystem final : public System {
public:
  explicit InputSystem(std::unique_ptr<InputSource> source = nullptr);

  // The runtime's InputSystem, added on first call. A source given to a later call replaces the
  // one in use; a null source keeps it.
  static InputSystem& Install(Runtime& runtime, std::unique_ptr<InputSource> source = nullptr);
  // The current runtime's InputSystem and its Input; null without either.
  static InputSystem* Current();
  static Input* CurrentInput();

  Input& GetInput() { return _input; }
  InputSource* Source() const { return _source.get(); }
  void SetSource(std::unique_ptr<InputSource> source) { _source = std::move(source); }

  // Joysticks updated each frame right after the feed (JoystickControl registers its own while
  // enabled). The caller keeps the joystick alive until it removes it.
  void AddJoystick(Joystick& joystick);
  void RemoveJoystick(Joystick& joystick);

  void BeginFrame() override;

private:
  Input _input;
  std::unique_ptr<InputSource> _source;
  std::vector<Joystick*> _joysticks;
};

} // namespace Engine
