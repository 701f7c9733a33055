/*
 * Reads a script of timed input events and plays it back into an Input frame by frame. Load hands
 * a file's text to Parse, which cuts it into lines and words and lets ParseLine turn each line
 * into one event; the first bad line fails the whole script. Parse then orders the events in two
 * index lists, one by frame number and one by seconds. Feed gets what is due from TakeDue, which
 * moves a cursor along each list, so an event goes out once until Rewind puts both cursors back.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace Engine {

namespace {

// Accumulated frame times drift a little below the exact sum; a script time of 1s still means
// the frame that starts at 60 x 1/60 s.
constexpr double timeTolerance = 1e-6;

// The words are views into the line, so the script text must outlive them. '\r' counts as a blank
// because Load reads in binary mode and keeps the one in "\r\n".
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Steps through the words of one line. Error messages quote the word the cursor stands on, so a
// word is checked first and taken only once it is accepted.
class LineParser {
public:
  LineParser(std::string_view source, int line, std::vector<std::string_view> words)
      : _source(source), _line(line), _words(std::move(words)) {}

  Failure Fail(std::string_view field, std::string_view expected, std::string_view found) const {
    std::ostringstream message;
    message << _source << ":" << _line << ": " << field << ": expected " << expected << ", found " << found;
    return Failure{message.str()};
  }
  Failure FailWord(std::string_view field, std::string_view expected) const {
    if (_next >= _words.size()) return Fail(field, expected, "the end of the line");
    // Appended rather than "'" + word: GCC 12 warns falsely (-Wrestrict) on the latter at -O3.
    std::string quoted(1, '\'');
    quoted.append(_words[_next]).push_back('\'');
    return Fail(field, expected, quoted);
  }

  bool AtEnd() const { return _next >= _words.size(); }
  std::string_view Peek() const { return AtEnd() ? std::string_view{} : _words[_next]; }
  std::string_view Take() { return AtEnd() ? std::string_view{} : _words[_next++]; }

  // A finite number, within [-limit, limit] when limit > 0; on failure leaves the word in place
  // for the message.
  bool Number(double& out, double limit) {
    if (AtEnd()) return false;
    const std::string_view word = _words[_next];
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    // from_chars stops at the first character it cannot use, so the end check refuses "12px"; it
    // also reads "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(out)) return false;
    if (limit > 0 && std::abs(out) > limit) return false;
    ++_next;
    return true;
  }
  // Whole numbers only: for an unsigned type from_chars accepts no minus sign, and a value too big
  // for 64 bits comes back as an error. The cursor stays put; the caller takes the word.
  bool Count(std::uint64_t& out, std::string_view word) const {
    if (word.empty()) return false;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
  }

private:
  std::string_view _source;
  int _line;
  std::vector<std::string_view> _words;
  std::size_t _next = 0;
};

Result<ScriptedEvent> ParseLine(LineParser& in, int line) {
  ScriptedEvent event;
  event.line = line;

  const std::string_view when = in.Peek();
  const std::string_view whenExpected = "a time like 1.5s or a frame like 90f";
  // The size test refuses a lone "s" or "f" and keeps back() off an empty word.
  if (when.size() < 2 || (when.back() != 's' && when.back() != 'f')) return in.FailWord("time", whenExpected);
  const std::string_view amount = when.substr(0, when.size() - 1);
  if (when.back() == 'f') {
    // "90f" gives frame 90, while "1.5f" fails because Count stops at the point.
    if (!in.Count(event.frame, amount)) return in.FailWord("time", whenExpected);
    event.byFrame = true;
  } else {
    const auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), event.seconds);
    if (error != std::errc() || end != amount.data() + amount.size() || !std::isfinite(event.seconds) ||
        event.seconds < 0)
      return in.FailWord("time", whenExpected);
  }
  in.Take();

  // Two numbers; joystick axes must lie in [-1, 1].
  auto vector = [&](std::string_view xName, std::string_view yName, bool axes) -> Result<glm::vec2> {
    const double limit = axes ? 1.0 : 0.0;
    const std::string_view expected = axes ? "a number from -1 to 1" : "a number";
    double x = 0, y = 0;
    if (!in.Number(x, limit)) return in.FailWord(xName, expected);
    if (!in.Number(y, limit)) return in.FailWord(yName, expected);
    return glm::vec2(static_cast<float>(x), static_cast<float>(y));
  };

  const std::string_view kind = in.Take();
  if (kind == "joystick") {
    auto axes = vector("x", "y", true);
    if (!axes) return Failure{axes.Error()};
    event.kind = ScriptedEvent::Kind::Joystick;
    event.value = *axes;
  } else if (kind == "scroll") {
    auto delta = vector("dx", "dy", false);
    if (!delta) return Failure{delta.Error()};
    event.kind = ScriptedEvent::Kind::Scroll;
    event.value = *delta;
  } else if (kind == "pointer") {
    const std::string_view action = in.Peek();
    if (action == "down")
      event.kind = ScriptedEvent::Kind::PointerDown;
    else if (action == "move")
      event.kind = ScriptedEvent::Kind::PointerMove;
    else if (action == "up")
      event.kind = ScriptedEvent::Kind::PointerUp;
    else
      return in.FailWord("pointer action", "down, move or up");
    in.Take();
    auto position = vector("x", "y", false);
    if (!position) return Failure{position.Error()};
    event.value = *position;
    if (!in.AtEnd()) {
      std::uint64_t id = 0;
      // Read as unsigned, an id cannot be negative, so a script cannot name the mouse's pointer
      // (MouseId is -1). The upper bound keeps the cast below from wrapping to a negative id.
      if (!in.Count(id, in.Peek()) || id > static_cast<std::uint64_t>(std::numeric_limits<PointerId>::max()))
        return in.FailWord("id", "a finger id (a whole number from 0)");
      in.Take();
      event.pointer = static_cast<PointerId>(id);
    }
  } else if (kind == "key") {
    const std::string_view action = in.Peek();
    if (action == "down")
      event.kind = ScriptedEvent::Kind::KeyDown;
    else if (action == "up")
      event.kind = ScriptedEvent::Kind::KeyUp;
    else
      return in.FailWord("key action", "down or up");
    in.Take();
    const std::optional<Key> key = KeyFromName(in.Peek());
    if (!key || *key == Key::Unknown) return in.FailWord("key", "a key name such as W, Left or Space");
    in.Take();
    event.key = *key;
  } else {
    // kind is already taken, so FailWord would quote the word after it; the message is built from
    // kind itself.
    std::string found("the end of the line");
    if (!kind.empty()) {
      found.assign(1, '\'');
      found.append(kind).push_back('\'');
    }
    return in.Fail("event", "joystick, pointer, key or scroll", found);
  }

  // Leftover words are an error: "1s key down W X" fails here on 'X'.
  if (!in.AtEnd()) return in.FailWord("end of line", "nothing more");
  return event;
}

} // namespace

Result<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& file) {
  // A folder opens as an empty stream: it would play as a script with no input at all.
  std::error_code error;
  if (std::filesystem::is_directory(file, error))
    return Failure{file.string() + ": expected a scripted input file, found a folder"};
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return Failure{file.string() + ": cannot open the scripted input file"};
  std::ostringstream text;
  text << stream.rdbuf();
  // The temporary text lives until Parse returns, and the events keep no views into it.
  return Parse(text.str(), file.string());
}

Result<ScriptedInput> ScriptedInput::Parse(std::string_view text, std::string_view sourceName) {
  ScriptedInput script;
  int lineNumber = 0;
  std::size_t start = 0;
  // A last line without '\n' ends at text.size(), which puts start one past it and ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Counted before blank and comment lines are skipped, so messages give the line an editor
    // shows.
    ++lineNumber;
    start = end + 1;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    LineParser parser(sourceName, lineNumber, std::move(words));
    Result<ScriptedEvent> event = ParseLine(parser, lineNumber);
    if (!event) return Failure{event.Error()};
    script._events.push_back(*event);
  }

  // Indices rather than pointers stay right when the script is copied or moved, as happens on
  // return.
  for (std::size_t i = 0; i < script._events.size(); ++i)
    (script._events[i].byFrame ? script._byFrame : script._bySeconds).push_back(i);
  const auto& events = script._events;
  std::stable_sort(script._byFrame.begin(), script._byFrame.end(),
                   [&](std::size_t a, std::size_t b) { return events[a].frame < events[b].frame; });
  std::stable_sort(script._bySeconds.begin(), script._bySeconds.end(),
                   [&](std::size_t a, std::size_t b) { return events[a].seconds < events[b].seconds; });
  return script;
}

std::vector<const ScriptedEvent*> ScriptedInput::TakeDue(const InputFrame& frame) {
  std::vector<std::size_t> due;
  while (_nextFrame < _byFrame.size() && _events[_byFrame[_nextFrame]].frame <= frame.number)
    due.push_back(_byFrame[_nextFrame++]);
  while (_nextSeconds < _bySeconds.size() && _events[_bySeconds[_nextSeconds]].seconds <= frame.time + timeTolerance)
    due.push_back(_bySeconds[_nextSeconds++]);
  std::sort(due.begin(), due.end());
  std::vector<const ScriptedEvent*> events;
  events.reserve(due.size());
  // These pointers lead into _events, so they must not outlive the script.
  for (const std::size_t index : due) events.push_back(&_events[index]);
  return events;
}

void ScriptedInput::Feed(Input& input, const InputFrame& frame) {
  for (const ScriptedEvent* due : TakeDue(frame)) {
    const ScriptedEvent& event = *due;
    switch (event.kind) {
    case ScriptedEvent::Kind::Joystick:
      input.SetScriptedJoystick(event.value);
      break;
    case ScriptedEvent::Kind::PointerDown:
      input.PointerDown(event.pointer, event.value, PointerKind::Touch);
      break;
    case ScriptedEvent::Kind::PointerMove:
      input.PointerMove(event.pointer, event.value);
      break;
    case ScriptedEvent::Kind::PointerUp:
      input.PointerUp(event.pointer, event.value);
      break;
    case ScriptedEvent::Kind::KeyDown:
      input.KeyDown(event.key);
      break;
    case ScriptedEvent::Kind::KeyUp:
      input.KeyUp(event.key);
      break;
    case ScriptedEvent::Kind::Scroll:
      input.AddScroll(event.value);
      break;
    }
  }
}

// An empty script is finished from the start.
bool ScriptedInput::Finished() const { return _nextFrame == _byFrame.size() && _nextSeconds == _bySeconds.size(); }

// Frame numbers and times must start over as well: rewinding at frame 200 and then feeding frame
// 201 would deliver everything due up to there in one go.
void ScriptedInput::Rewind() { _nextFrame = _nextSeconds = 0; }

} // namespace Engine
