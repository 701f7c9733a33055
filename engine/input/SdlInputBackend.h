#pragma once
// Input from SDL2: mouse (left button), fingers, keyboard, mouse wheel and a game controller's
// left stick, translated into Input calls. Positions become screen pixels of the window the event
// names (finger positions arrive as fractions of the window and are scaled by its size in
// pixels), with the origin at the bottom-left; an event that names no window uses the fallback
// screen size.
//
// Feed takes only input events (keyboard, mouse, touch, controller) from SDL's queue and leaves
// window and quit events for the window's own loop. A window loop that polls every event itself
// hands input events to Handle instead. SDL's touch-to-mouse and mouse-to-touch copies are
// skipped, so one finger is one pointer.
//
// Owns SDL's events subsystem (and the game-controller subsystem when gamepads are on) while it
// lives; the subsystems are reference counted, so a window may hold them too. Main thread only.

#include "engine/input/InputSource.h"
#include "engine/input/ScriptedInput.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>

namespace Engine {

struct SdlInputSettings {
  glm::ivec2 fallbackScreenSize{540, 960};
  bool gamepads = true; // open game controllers as they appear and read their left stick
};

class SdlInputBackend : public InputSource {
public:
  explicit SdlInputBackend(SdlInputSettings settings = {});
  ~SdlInputBackend() override;
  SdlInputBackend(const SdlInputBackend&) = delete;
  SdlInputBackend& operator=(const SdlInputBackend&) = delete;

  // Pumps SDL and translates every queued input event.
  void Feed(Input& input, const InputFrame& frame) override;
  // `sdlEvent` points to an SDL_Event. Returns whether it was an input event (and was used).
  bool Handle(Input& input, const void* sdlEvent);

  // Sees every input event Feed takes before the game does (the debug console's panel); an event
  // it returns true for does not reach the game. One filter per process; an empty one removes it.
  using EventFilter = std::function<bool(const void* sdlEvent)>;
  static void SetEventFilter(EventFilter filter);

  struct State;

private:
  static EventFilter& Filter();
  std::unique_ptr<State> _state;
};

// A script (engine/input/ScriptedInput.h) played into a real window through SDL's own event
// queue: each frame the due pointer and key lines become SDL touch-finger and key events for
// `window` (an SDL_Window*, GraphicsContext::NativeWindow), pushed onto the queue, and then the
// SDL backend it owns takes the queue as it does every frame, so the window's whole input path
// runs (the event filter of the debug console, SDL's coordinates, the backend's translation).
// Pointer positions are screen pixels with the origin at the bottom left, as in any script;
// joystick lines set the scripted axes directly (a stick the player holds has no SDL event).
// Scroll lines become mouse-wheel events. Main thread only.
class SdlScriptReplay : public InputSource {
public:
  SdlScriptReplay(ScriptedInput script, void* window, SdlInputSettings settings = {});
  ~SdlScriptReplay() override;
  SdlScriptReplay(const SdlScriptReplay&) = delete;
  SdlScriptReplay& operator=(const SdlScriptReplay&) = delete;

  void Feed(Input& input, const InputFrame& frame) override;

private:
  ScriptedInput _script;
  void* _window;
  SdlInputBackend _backend;
};

} // namespace Engine
