#pragma once
// The debug console: what a developer sees and changes while the game runs. It keeps the log (the
// last MaxLogLines lines, each with the colour it is shown in), the option containers registered
// with it (objects whose described fields are shown and edited live), the buttons the game
// registers (cheats) and the recent frame times. The window draws it as a Dear ImGui panel over
// the game (DebugConsolePanel); headless runs keep the same console with no panel and no ImGui at
// all, so options and buttons are reached from code (EditOption, PressButton).
//
// A runtime system, added by Platform::Install after the input system: at the start of each frame
// it records the last frame's time and reads the ToggleKey (backquote), in a window or from a
// scripted input file: it closes an open panel, and opens a closed one when the entry check lets
// it (RequestOpen). Closed at start. Main thread only.
//
// Lifetimes: an option container or button registered with an owner component goes away with it
// (the console holds a weak handle and drops the entry when the owner is gone); one with no owner
// stays as long as the console, so what it captures must live as long (a process-wide object).
// Button actions run under the engine's guard: one that throws is one error line, never more.

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/input/Key.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class FieldVisitor;

class DebugConsole final : public System {
public:
  static constexpr Key ToggleKey = Key::Grave;
  static constexpr std::size_t MaxLogLines = 400;
  static constexpr std::size_t FrameTimeSamples = 240;

  struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text; // without colour markup
    Color color;      // errors red, lines in colour markup their colour, the rest light gray
    int repeats = 0;  // identical lines that followed it
  };

  // A set of described fields shown under one heading. `changed` (may be empty) hears the name of
  // each top-level field edited through the console.
  struct OptionContainer {
    std::string name;
    std::function<void(FieldVisitor&)> visit;
    std::function<void(const std::string& field)> changed;
    Ref<Component> owner;
    bool owned = false;
  };

  struct Button {
    std::string label;
    std::function<void()> action;
    Ref<Component> owner;
    bool owned = false;
  };

  explicit DebugConsole(Runtime& runtime);
  ~DebugConsole() override;

  // The current runtime's console; null without a runtime or before Platform::Install.
  static DebugConsole* Current();

  bool IsOpen() const { return _open; }
  void SetOpen(bool open);
  // Opens the panel after asking the entry check, when one is set; returns whether it is open.
  bool RequestOpen();
  // Asked before RequestOpen opens the panel (e.g. a developer build check); none by default.
  // The ToggleKey opens the panel through RequestOpen too, so it asks the same check.
  void SetEntryCheck(std::function<bool()> check) { _entryCheck = std::move(check); }

  // Developer tools: what only developers may use (the game's cheats, which win or reload a level
  // from a key or set money from a button). On in a debug build, off in a release build until the
  // app turns them on (cropfire --debug-tools). Process-wide; set it before the first scene loads,
  // as components read it when they are enabled.
  static bool DeveloperToolsEnabled();
  static void SetDeveloperToolsEnabled(bool enabled);

  const std::deque<LogEntry>& LogEntries() const { return _log; }
  void ClearLog() { _log.clear(); }
  // The colour a log line is shown in, and its text without markup: "<color=#rrggbb>text</color>"
  // takes that colour, an error is red, anything else light gray.
  static LogEntry Describe(LogLevel level, std::string_view text);

  // Registers a container; one with the name of an existing container replaces it.
  void AddOptions(std::string name, std::function<void(FieldVisitor&)> visit,
                  std::function<void(const std::string& field)> changed = {});
  // A component's own described fields, shown as "<object>: <class>" while the component lives.
  void AddComponentOptions(Component& component);
  void RemoveOptions(std::string_view name);
  // Removes the containers of `owner`'s fields (AddComponentOptions), leaving its buttons.
  void RemoveOptionsOf(const Component& owner);
  // The live containers, in registration order (drops those whose owner is gone).
  const std::vector<OptionContainer>& Options();
  bool HasOptions(std::string_view name);

  // Sets one top-level field of a container from a JSON value through the field description, and
  // tells the container's `changed`. A refused value (wrong kind, out of the field's range) is one
  // line naming the container and the field, and the field keeps the value it had.
  Result<void> EditOption(std::string_view container, std::string_view field, const nlohmann::json& value);
  // Tells the named container that `field` was edited (the panel calls this after a widget changed it).
  void NotifyEdited(std::string_view container, const std::string& field);

  // Adds a button; `owner` (may be null) ends it with the component. Labels are unique per owner:
  // adding one again replaces its action.
  void AddButton(std::string label, std::function<void()> action, Component* owner = nullptr);
  // Removes every button and container `owner` registered.
  void RemoveOwned(const Component& owner);
  const std::vector<Button>& Buttons();
  // Runs the first live button with this label; false when there is none.
  bool PressButton(std::string_view label);

  // The last frame times in seconds, oldest first (at most FrameTimeSamples).
  const std::deque<float>& FrameTimes() const { return _frameTimes; }

  // A start-up step every console runs once, after the first scene of its runtime has loaded (the
  // game registers its option set this way). Process-wide; a step added again under the same key
  // replaces the first, so registering types twice adds nothing.
  using StartupStep = std::function<void(DebugConsole& console)>;
  static void AtFirstScene(std::string key, StartupStep step);

  void BeginFrame() override;
  void OnSceneLoaded(Scene& scene) override;

private:
  void OnLogLine(LogLevel level, std::string_view text);
  void DropGone();

  Runtime& _runtime;
  bool _open = false;
  std::function<bool()> _entryCheck;
  std::deque<LogEntry> _log;
  std::vector<OptionContainer> _options;
  std::vector<Button> _buttons;
  std::deque<float> _frameTimes;
  bool _startupDone = false;
  std::unique_ptr<Log::Listener> _listener;
};

} // namespace Engine
