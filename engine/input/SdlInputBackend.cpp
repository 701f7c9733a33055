/*
 * Translates SDL's input events into calls on an Input, with positions in pixels from the
 * bottom-left corner. SdlInputBackend::Feed drains the input events from SDL's queue, offers each
 * to the event filter and passes the rest to Handle. SdlScriptReplay first turns the script events
 * due this frame into SDL events on that same queue and then runs its own backend, so replayed
 * keys, fingers and scrolls take the path of real ones. Scripted joystick axes go straight to the
 * Input.
 */
#include "engine/input/SdlInputBackend.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct SdlInputBackend::State {
  SdlInputSettings settings;
  Uint32 subsystems = 0;
  std::vector<SDL_GameController*> controllers;
  glm::vec2 stick{0.0f};
};

namespace {

// Works by key position, not by the letter a layout prints. The ranges rely on Key listing its
// letters, digits 1 to 9 and F1 to F12 in SDL's order: SDL_SCANCODE_3 is Num1 + 2, which is Num3.
Key KeyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
  // SDL places 0 after 9 while Key places Num0 before Num1, so it cannot join the range above.
  case SDL_SCANCODE_0:
    return Key::Num0;
  case SDL_SCANCODE_LEFT:
    return Key::Left;
  case SDL_SCANCODE_RIGHT:
    return Key::Right;
  case SDL_SCANCODE_UP:
    return Key::Up;
  case SDL_SCANCODE_DOWN:
    return Key::Down;
  case SDL_SCANCODE_SPACE:
    return Key::Space;
  case SDL_SCANCODE_RETURN:
    return Key::Enter;
  case SDL_SCANCODE_KP_ENTER:
    return Key::Enter;
  case SDL_SCANCODE_ESCAPE:
    return Key::Escape;
  case SDL_SCANCODE_TAB:
    return Key::Tab;
  case SDL_SCANCODE_BACKSPACE:
    return Key::Backspace;
  case SDL_SCANCODE_DELETE:
    return Key::Delete;
  case SDL_SCANCODE_INSERT:
    return Key::Insert;
  case SDL_SCANCODE_HOME:
    return Key::Home;
  case SDL_SCANCODE_END:
    return Key::End;
  case SDL_SCANCODE_PAGEUP:
    return Key::PageUp;
  case SDL_SCANCODE_PAGEDOWN:
    return Key::PageDown;
  case SDL_SCANCODE_LSHIFT:
    return Key::LeftShift;
  case SDL_SCANCODE_RSHIFT:
    return Key::RightShift;
  case SDL_SCANCODE_LCTRL:
    return Key::LeftCtrl;
  case SDL_SCANCODE_RCTRL:
    return Key::RightCtrl;
  case SDL_SCANCODE_LALT:
    return Key::LeftAlt;
  case SDL_SCANCODE_RALT:
    return Key::RightAlt;
  case SDL_SCANCODE_MINUS:
    return Key::Minus;
  case SDL_SCANCODE_EQUALS:
    return Key::Equals;
  case SDL_SCANCODE_LEFTBRACKET:
    return Key::LeftBracket;
  case SDL_SCANCODE_RIGHTBRACKET:
    return Key::RightBracket;
  case SDL_SCANCODE_BACKSLASH:
    return Key::Backslash;
  case SDL_SCANCODE_SEMICOLON:
    return Key::Semicolon;
  case SDL_SCANCODE_APOSTROPHE:
    return Key::Apostrophe;
  case SDL_SCANCODE_GRAVE:
    return Key::Grave;
  case SDL_SCANCODE_COMMA:
    return Key::Comma;
  case SDL_SCANCODE_PERIOD:
    return Key::Period;
  case SDL_SCANCODE_SLASH:
    return Key::Slash;
  case SDL_SCANCODE_AC_BACK:
    return Key::Back;
  default:
    return Key::Unknown;
  }
}

// The window's size in pixels and how many pixels one window point covers (high-DPI windows).
struct Screen {
  glm::vec2 pixels;
  float pixelsPerPoint = 1.0f;
};

// An id of 0, a window that is gone or one without a size gives the fallback size at one pixel per
// point. A window 800 points and 1600 pixels wide gives 2 pixels per point.
Screen ScreenOf(Uint32 windowId, const SdlInputSettings& settings) {
  Screen screen{glm::vec2(settings.fallbackScreenSize), 1.0f};
  SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
  if (!window) return screen;
  int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
  SDL_GetWindowSize(window, &pointsW, &pointsH);
  SDL_GetWindowSizeInPixels(window, &pixelsW, &pixelsH);
  if (pointsW <= 0 || pixelsW <= 0 || pixelsH <= 0) return screen;
  screen.pixels = glm::vec2(float(pixelsW), float(pixelsH));
  screen.pixelsPerPoint = float(pixelsW) / float(pointsW);
  return screen;
}

// SDL gives the mouse in points from the top-left corner. With 2 pixels per point and a window
// 1200 pixels high, (100, 50) becomes (200, 1200 - 100) = (200, 1100).
glm::vec2 MousePosition(Uint32 windowId, int x, int y, const SdlInputSettings& settings) {
  const Screen screen = ScreenOf(windowId, settings);
  return {float(x) * screen.pixelsPerPoint, screen.pixels.y - float(y) * screen.pixelsPerPoint};
}

glm::vec2 FingerPosition(const SDL_TouchFingerEvent& finger, const SdlInputSettings& settings) {
  const Screen screen = ScreenOf(finger.windowID, settings);
  return {finger.x * screen.pixels.x, (1.0f - finger.y) * screen.pixels.y};
}

// -32768 / 32767 falls just below -1; the clamp brings it back.
float StickAxis(Sint16 value) { return std::clamp(float(value) / 32767.0f, -1.0f, 1.0f); }

} // namespace

// One filter for the whole process, shared by all backends and empty until SetEventFilter is
// called.
SdlInputBackend::EventFilter& SdlInputBackend::Filter() {
  static EventFilter filter;
  return filter;
}

void SdlInputBackend::SetEventFilter(EventFilter filter) { Filter() = std::move(filter); }

SdlInputBackend::SdlInputBackend(SdlInputSettings settings) : _state(std::make_unique<State>()) {
  _state->settings = settings;
  const Uint32 wanted = SDL_INIT_EVENTS | (settings.gamepads ? SDL_INIT_GAMECONTROLLER : 0);
  // If controllers cannot start, events alone are tried, so keyboard, mouse and touch still work.
  // subsystems records what did start: the destructor quits exactly that, and 0 makes Feed do
  // nothing.
  if (SDL_InitSubSystem(wanted) == 0) {
    _state->subsystems = wanted;
  } else if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
    Log::Info(std::string("Input: no game controllers (") + SDL_GetError() + ")");
    _state->subsystems = SDL_INIT_EVENTS;
  } else {
    Log::Error(std::string("Input: SDL events are unavailable: ") + SDL_GetError());
  }
}

SdlInputBackend::~SdlInputBackend() {
  // Controllers are closed while their subsystem is still running.
  for (SDL_GameController* controller : _state->controllers) SDL_GameControllerClose(controller);
  if (_state->subsystems) SDL_QuitSubSystem(_state->subsystems);
}

void SdlInputBackend::Feed(Input& input, const InputFrame&) {
  if (!_state->subsystems) return;
  SDL_PumpEvents();
  std::array<SDL_Event, 64> events;
  // Keyboard, mouse, joystick, controller, touch and gesture events lie between these two.
  for (;;) {
    // Events outside this range, such as quit and window events, stay queued for other readers. A
    // full batch may leave more behind: 130 events take rounds of 64, 64 and 2. A failure returns
    // -1, which also ends the loop.
    const int count = SDL_PeepEvents(events.data(), int(events.size()), SDL_GETEVENT, SDL_KEYDOWN, SDL_MULTIGESTURE);
    for (int i = 0; i < count; ++i)
      if (!Filter() || !Filter()(&events[i])) Handle(input, &events[i]);
    if (count < int(events.size())) break;
  }
}

// sdlEvent must point to an SDL_Event. The result says whether the event is of an input kind, so
// it is true also for those ignored here, such as a right click.
bool SdlInputBackend::Handle(Input& input, const void* sdlEvent) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
  const SdlInputSettings& settings = _state->settings;
  switch (event.type) {
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    // SDL also makes mouse events out of touches; they are dropped because the finger events below
    // already report the touch.
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
    const glm::vec2 position = MousePosition(event.button.windowID, event.button.x, event.button.y, settings);
    if (event.type == SDL_MOUSEBUTTONDOWN)
      input.PointerDown(MouseId, position, PointerKind::Mouse);
    else
      input.PointerUp(MouseId, position);
    return true;
  }
  case SDL_MOUSEMOTION:
    if (event.motion.which != SDL_TOUCH_MOUSEID)
      input.PointerMove(MouseId, MousePosition(event.motion.windowID, event.motion.x, event.motion.y, settings));
    return true;
  case SDL_MOUSEWHEEL: {
    if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
    const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    input.AddScroll(glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
    return true;
  }
  case SDL_FINGERDOWN:
  case SDL_FINGERMOTION:
  case SDL_FINGERUP: {
    // The reverse case: touches SDL makes out of the mouse.
    if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
    const glm::vec2 position = FingerPosition(event.tfinger, settings);
    const PointerId id = event.tfinger.fingerId;
    if (event.type == SDL_FINGERDOWN)
      input.PointerDown(id, position, PointerKind::Touch);
    else if (event.type == SDL_FINGERMOTION)
      input.PointerMove(id, position);
    else
      input.PointerUp(id, position);
    return true;
  }
  case SDL_KEYDOWN:
    // A held key sends repeated key-downs; only the first counts as a press.
    if (!event.key.repeat) input.KeyDown(KeyFromScancode(event.key.keysym.scancode));
    return true;
  case SDL_KEYUP:
    input.KeyUp(KeyFromScancode(event.key.keysym.scancode));
    return true;
  case SDL_CONTROLLERDEVICEADDED:
    // Here which is a device index, while on removal it is an instance id; that is why the removal
    // case looks controllers up by instance id.
    if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
      _state->controllers.push_back(controller);
      const char* name = SDL_GameControllerName(controller);
      Log::Info(std::string("Input: game controller ") + (name ? name : "(unnamed)"));
    }
    return true;
  case SDL_CONTROLLERDEVICEREMOVED: {
    auto& controllers = _state->controllers;
    auto found = std::find_if(controllers.begin(), controllers.end(), [&](SDL_GameController* controller) {
      return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == event.cdevice.which;
    });
    if (found != controllers.end()) {
      SDL_GameControllerClose(*found);
      controllers.erase(found);
    }
    // A controller pulled out mid-push may never report its stick centred, so without this it
    // could go on steering.
    _state->stick = glm::vec2(0.0f);
    input.SetGamepadStick(_state->stick);
    return true;
  }
  case SDL_CONTROLLERAXISMOTION:
    // SDL's stick y grows downwards; the engine's axes grow up.
    if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
      _state->stick.x = StickAxis(event.caxis.value);
    else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
      _state->stick.y = -StickAxis(event.caxis.value);
    else
      return true;
    // SDL reports one axis per event, so the stored stick supplies the other one. The controller's
    // id is not looked at: all open controllers drive this one stick.
    input.SetGamepadStick(_state->stick);
    return true;
  default:
    return event.type >= SDL_KEYDOWN && event.type <= SDL_MULTIGESTURE;
  }
}

namespace {

// Inverts KeyFromScancode by trying each code in turn. Where two codes share a key the lower one
// wins: Enter gives SDL_SCANCODE_RETURN, not the keypad's.
SDL_Scancode ScancodeOf(Key key) {
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
    if (KeyFromScancode(static_cast<SDL_Scancode>(code)) == key) return static_cast<SDL_Scancode>(code);
  return SDL_SCANCODE_UNKNOWN;
}

// A finger id no real device reuses in a replayed run.
constexpr SDL_TouchID kReplayTouch = 0x52504c59;

} // namespace

SdlScriptReplay::SdlScriptReplay(ScriptedInput script, void* window, SdlInputSettings settings)
    : _script(std::move(script)), _window(window), _backend(settings) {}

SdlScriptReplay::~SdlScriptReplay() = default;

void SdlScriptReplay::Feed(Input& input, const InputFrame& frame) {
  auto* window = static_cast<SDL_Window*>(_window);
  const Uint32 windowId = window ? SDL_GetWindowID(window) : 0;
  const Screen screen = ScreenOf(windowId, SdlInputSettings{});
  for (const ScriptedEvent* due : _script.TakeDue(frame)) {
    const ScriptedEvent& line = *due;
    SDL_Event event{};
    switch (line.kind) {
    case ScriptedEvent::Kind::Joystick:
      // These axes skip the queue, so they reach the Input ahead of this frame's pushed events,
      // even those from earlier lines.
      input.SetScriptedJoystick(line.value);
      continue;
    case ScriptedEvent::Kind::PointerDown:
    case ScriptedEvent::Kind::PointerMove:
    case ScriptedEvent::Kind::PointerUp:
      event.type = line.kind == ScriptedEvent::Kind::PointerDown ? SDL_FINGERDOWN
                   : line.kind == ScriptedEvent::Kind::PointerUp ? SDL_FINGERUP
                                                                 : SDL_FINGERMOTION;
      // Must differ from SDL_MOUSE_TOUCHID, or Handle would drop the finger.
      event.tfinger.touchId = kReplayTouch;
      event.tfinger.fingerId = line.pointer;
      event.tfinger.x = line.value.x / screen.pixels.x;
      // Undoes the flip in FingerPosition: in a window 1200 pixels high, y = 900 becomes 1 - 0.75
      // = 0.25, which Handle turns back into 900.
      event.tfinger.y = 1.0f - line.value.y / screen.pixels.y;
      event.tfinger.pressure = 1.0f;
      event.tfinger.windowID = windowId;
      break;
    case ScriptedEvent::Kind::KeyDown:
    case ScriptedEvent::Kind::KeyUp:
      event.type = line.kind == ScriptedEvent::Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.state = line.kind == ScriptedEvent::Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.scancode = ScancodeOf(line.key);
      event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
      event.key.windowID = windowId;
      break;
    case ScriptedEvent::Kind::Scroll:
      event.type = SDL_MOUSEWHEEL;
      event.wheel.preciseX = line.value.x;
      event.wheel.preciseY = line.value.y;
      // The whole steps lose the fraction, so 0.5 becomes 0; Handle scrolls by the precise values.
      event.wheel.x = static_cast<Sint32>(line.value.x);
      event.wheel.y = static_cast<Sint32>(line.value.y);
      event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      event.wheel.windowID = windowId;
      break;
    }
    // SDL copies the event into its queue. One that is refused is lost, since TakeDue has already
    // counted it as delivered.
    if (SDL_PushEvent(&event) < 0) Log::Error(std::string("Input: a replayed event was refused: ") + SDL_GetError());
  }
  // Comes after the pushes so that they arrive this frame. Real device events waiting in the queue
  // are handled along with them.
  _backend.Feed(input, frame);
}

} // namespace Engine
