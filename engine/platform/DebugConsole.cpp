/*
 * Holds the state behind a debug console: log lines, editable option containers, buttons, recent
 * frame times and whether it is open. A listener feeds it the log, while other code registers
 * options by name and buttons by label and owner. Entries tied to a component are dropped on
 * access once that component is gone. Change callbacks, button actions, the entry check and
 * start-up steps are called through Guarded. Start-up steps sit in a list shared by the whole
 * process, and each console runs them at its first scene load.
 */
#include "engine/platform/DebugConsole.h"

#include "engine/data/JsonFields.h"
#include "engine/data/ResourceStore.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Guard.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

constexpr Color kInfoColor{0.86f, 0.86f, 0.86f, 1};
constexpr Color kErrorColor{0.886f, 0.129f, 0.129f, 1}; // the framework's red, E22121

// "1982c4" or "#1982c4" as a colour; false when it is not six hexadecimal digits.
bool ParseHexColor(std::string_view hex, Color& out) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6) return false;
  float channels[3];
  for (int i = 0; i < 3; ++i) {
    int value = 0;
    for (int j = 0; j < 2; ++j) {
      const char c = hex[static_cast<std::size_t>(i * 2 + j)];
      int digit = 0;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        return false;
      // Two digits make one channel: "19" becomes 1 * 16 + 9 = 25, stored as 25 / 255.
      value = value * 16 + digit;
    }
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  // Written only after all six digits have parsed, so a failed call leaves the caller's colour
  // alone.
  out = Color(channels[0], channels[1], channels[2], 1);
  return true;
}

// A static inside a function is built on first use, so other source files can register steps even
// during their static initialisation.
std::vector<std::pair<std::string, DebugConsole::StartupStep>>& StartupSteps() {
  static std::vector<std::pair<std::string, DebugConsole::StartupStep>> steps;
  return steps;
}

template <typename Entry> void EraseGone(std::vector<Entry>& entries) {
  // `owned` separates an entry that never had an owner, which stays, from one whose owner has
  // died.
  std::erase_if(entries, [](const Entry& entry) { return entry.owned && !entry.owner.IsAlive(); });
}

} // namespace

// The listener captures `this`, so the console has to stay at one address while the listener
// exists.
DebugConsole::DebugConsole(Runtime& runtime)
    : _runtime(runtime), _listener(std::make_unique<Log::Listener>(
                             [this](LogLevel level, std::string_view text) { OnLogLine(level, text); })) {}

DebugConsole::~DebugConsole() = default;

// Null when there is no current runtime or it has no console, so callers must check.
DebugConsole* DebugConsole::Current() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->FindSystem<DebugConsole>() : nullptr;
}

void DebugConsole::SetOpen(bool open) {
  if (open == _open) return;
  // Set before logging, because the message comes back to this console through its own listener.
  // SetOpen itself does not ask the entry check; RequestOpen does.
  _open = open;
  Log::Info(open ? "Debug console open" : "Debug console closed");
}

bool DebugConsole::RequestOpen() {
  if (_open) return true;
  bool allowed = true;
  if (_entryCheck) {
    // Refused until the check has answered: if Guarded returns without the check having finished,
    // the console stays closed.
    allowed = false;
    Guarded(
        "EntryCheck", [] { return "DebugConsole"; }, [&] { allowed = _entryCheck(); });
  }
  if (allowed) SetOpen(true);
  return _open;
}

// Strips colour tags from a line and takes its colour from them: "<color=#1982c4>Hi</color> all"
// becomes "Hi all" in that colour. A tag whose value is not six hexadecimal digits stays in the
// text.
DebugConsole::LogEntry DebugConsole::Describe(LogLevel level, std::string_view text) {
  LogEntry entry;
  entry.level = level;
  entry.color = level == LogLevel::Error ? kErrorColor : kInfoColor;
  constexpr std::string_view open = "<color=";
  constexpr std::string_view close = "</color>";
  std::string plain;
  plain.reserve(text.size());
  bool colored = false;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.substr(at).starts_with(open)) {
      const std::size_t end = text.find('>', at);
      Color color;
      if (end != std::string_view::npos &&
          ParseHexColor(text.substr(at + open.size(), end - at - open.size()), color)) {
        // The first colour of the line colours it; errors stay red whatever they carry.
        if (!colored && level != LogLevel::Error) entry.color = color;
        colored = true;
        at = end + 1;
        continue;
      }
    }
    if (text.substr(at).starts_with(close)) {
      at += close.size();
      continue;
    }
    plain.push_back(text[at++]);
  }
  entry.text = std::move(plain);
  return entry;
}

void DebugConsole::OnLogLine(LogLevel level, std::string_view text) {
  LogEntry entry = Describe(level, text);
  // Only a run of equal lines is folded: A, A, B, A gives three entries. The comparison uses the
  // stripped text, so lines differing only in colour tags count as equal.
  if (!_log.empty() && _log.back().level == entry.level && _log.back().text == entry.text) {
    ++_log.back().repeats;
    return;
  }
  _log.push_back(std::move(entry));
  while (_log.size() > MaxLogLines) _log.pop_front();
}

void DebugConsole::AddOptions(std::string name, std::function<void(FieldVisitor&)> visit,
                              std::function<void(const std::string& field)> changed) {
  OptionContainer container{std::move(name), std::move(visit), std::move(changed), {}, false};
  for (OptionContainer& existing : _options)
    if (existing.name == container.name) {
      // Replaced in place, so the container keeps its position in the list. The new one has no
      // owner, even if the old one did.
      existing = std::move(container);
      return;
    }
  _options.push_back(std::move(container));
}

void DebugConsole::AddComponentOptions(Component& component) {
  Ref<Component> owner(&component);
  OptionContainer container;
  // The key is object name plus class, such as "Crate: Rigidbody". Two objects sharing both share
  // the key, and the later registration removes the earlier.
  container.name = component.GetGameObject().Name() + ": " + component.ClassName();
  // Holds a Ref rather than a pointer, so visiting after the component is gone does nothing.
  container.visit = [owner](FieldVisitor& visitor) {
    if (Component* target = owner.Get()) target->VisitFields(visitor);
  };
  container.owner = owner;
  container.owned = true;
  RemoveOptions(container.name);
  _options.push_back(std::move(container));
}

void DebugConsole::RemoveOptions(std::string_view name) {
  std::erase_if(_options, [&](const OptionContainer& container) { return container.name == name; });
}

void DebugConsole::RemoveOptionsOf(const Component& owner) {
  // A Ref whose component is gone does not match, so this has to be called while the owner is
  // still alive.
  std::erase_if(_options, [&](const OptionContainer& c) { return c.owned && c.owner.Get() == &owner; });
}

// The reference points at the live list, so adding or removing options can invalidate iterators
// and elements taken from it.
const std::vector<DebugConsole::OptionContainer>& DebugConsole::Options() {
  EraseGone(_options);
  return _options;
}

bool DebugConsole::HasOptions(std::string_view name) {
  const auto& options = Options();
  return std::any_of(options.begin(), options.end(), [&](const OptionContainer& c) { return c.name == name; });
}

// Sets one field by feeding a one-entry JSON record through the container's own visitor, so the
// checks made while reading apply here too. On a DataError the old value is read back and a
// Failure returned; only a successful edit reaches the change callback.
Result<void> DebugConsole::EditOption(std::string_view containerName, std::string_view field,
                                      const nlohmann::json& value) {
  EraseGone(_options);
  auto found =
      std::find_if(_options.begin(), _options.end(), [&](const OptionContainer& c) { return c.name == containerName; });
  if (found == _options.end())
    return Failure{"debug console: no option container '" + std::string(containerName) + "'"};
  const std::string where = "debug console: " + found->name;
  // The field as it is, put back when the new value is refused (a range check runs after the read).
  nlohmann::json before = nlohmann::json::object();
  JsonWriter writer(before);
  found->visit(writer);
  const auto read = [&](const nlohmann::json& fieldValue) {
    nlohmann::json record = nlohmann::json::object();
    // The record holds the edited field alone, so the other fields have no value to be read from
    // it.
    record[std::string(field)] = fieldValue;
    JsonReader reader(record, "", &ResourceStore::Of(_runtime), nullptr);
    reader.ReadRecord(found->visit);
  };
  try {
    read(value);
  } catch (const DataError& error) {
    // A name the container did not write has no entry in the snapshot, so there is nothing to put
    // back.
    if (const auto old = before.find(std::string(field)); old != before.end()) {
      try {
        read(*old);
      } catch (const DataError&) {
        // A field the reader cannot take back (an object reference) was never changed by it.
      }
    }
    return Failure{error.Describe(where)};
  }
  NotifyEdited(found->name, std::string(field));
  return {};
}

void DebugConsole::NotifyEdited(std::string_view containerName, const std::string& field) {
  for (const OptionContainer& container : _options) {
    // Containers without a callback are passed over, and the first one with this name that has one
    // is notified.
    if (container.name != containerName || !container.changed) continue;
    // A copy: the callback may change the containers.
    const std::function<void(const std::string&)> changed = container.changed;
    Guarded(
        "OptionChanged", [&] { return "DebugConsole options '" + std::string(containerName) + "'"; },
        [&] { changed(field); });
    // Leaving at once is required: the callback may have changed _options, which would invalidate
    // the loop's iterators.
    return;
  }
}

void DebugConsole::AddButton(std::string label, std::function<void()> action, Component* owner) {
  Ref<Component> ownerRef(owner);
  // A button is identified by label and owner together, so two components can each have a "Reset".
  // Comparing `owned` as well keeps a button whose owner has died, and whose Ref is therefore
  // null, from matching an ownerless one.
  for (Button& button : _buttons)
    if (button.label == label && button.owned == (owner != nullptr) && button.owner.Get() == owner) {
      button.action = std::move(action);
      return;
    }
  _buttons.push_back(Button{std::move(label), std::move(action), ownerRef, owner != nullptr});
}

void DebugConsole::RemoveOwned(const Component& owner) {
  // One generic test serves both lists. It needs the component to be alive still, since a dead Ref
  // no longer compares equal to it.
  const auto mine = [&](const auto& entry) { return entry.owned && entry.owner.Get() == &owner; };
  std::erase_if(_buttons, mine);
  std::erase_if(_options, mine);
}

const std::vector<DebugConsole::Button>& DebugConsole::Buttons() {
  EraseGone(_buttons);
  return _buttons;
}

// Runs the first button with this label, whoever owns it. True means a button was found, not that
// its action succeeded.
bool DebugConsole::PressButton(std::string_view label) {
  EraseGone(_buttons);
  for (const Button& button : _buttons) {
    if (button.label != label) continue;
    // A copy: the action may add or remove buttons.
    const std::function<void()> action = button.action;
    // Copied too, since the action may destroy the button while Guarded can still ask for the
    // name.
    const std::string name = "DebugConsole button '" + button.label + "'";
    Guarded(
        "Press", [&] { return name; }, action);
    return true;
  }
  return false;
}

void DebugConsole::AtFirstScene(std::string key, StartupStep step) {
  for (auto& [existing, existingStep] : StartupSteps())
    if (existing == key) {
      // Registering a key again swaps the step but keeps its place in the running order. A console
      // that has already had its first scene will not run steps added later.
      existingStep = std::move(step);
      return;
    }
  StartupSteps().emplace_back(std::move(key), std::move(step));
}

void DebugConsole::OnSceneLoaded(Scene&) {
  // The flag is set before any step runs, so a step that itself loads a scene does not start the
  // whole list again.
  if (std::exchange(_startupDone, true)) return;
  // Named references, not a structured binding: the lambdas capture them (clang 14 refuses to
  // capture a binding).
  for (const auto& entry : StartupSteps()) {
    const auto& key = entry.first;
    const auto& step = entry.second;
    // Each step gets its own Guarded call, so its key can be named if that step fails.
    Guarded(
        "AtFirstScene", [&] { return "DebugConsole start-up step '" + key + "'"; }, [&] { step(*this); });
  }
}

void DebugConsole::BeginFrame() {
  // A sliding window: one sample is added per frame and the oldest leave once there are more than
  // FrameTimeSamples.
  _frameTimes.push_back(_runtime.GetTime().realDeltaTime);
  while (_frameTimes.size() > FrameTimeSamples) _frameTimes.pop_front();
  if (auto* input = _runtime.FindSystem<InputSystem>(); input && input->GetInput().KeyPressed(ToggleKey)) {
    // Closing is unconditional, while opening goes through the entry check and may be refused.
    if (_open)
      SetOpen(false);
    else
      RequestOpen();
  }
}

namespace {
#ifdef NDEBUG
// Only the starting value: off when NDEBUG is defined, on otherwise. SetDeveloperToolsEnabled can
// change it at run time in either build, for the whole process.
bool developerTools = false;
#else
bool developerTools = true;
#endif
} // namespace

bool DebugConsole::DeveloperToolsEnabled() { return developerTools; }

void DebugConsole::SetDeveloperToolsEnabled(bool enabled) { developerTools = enabled; }

} // namespace Engine
