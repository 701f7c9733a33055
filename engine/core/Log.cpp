/*
 * Sends a line first to the listeners, then to the innermost capture, and last to stderr, where
 * repeats are held back. The state shared by these steps lives in function-local statics, so it is
 * created on first use and logging works even during static initialization. A muted capture stops
 * the line before the repeat check, so muted lines neither count as repeats nor end a run of them.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Engine {

namespace {

// The last line written to stderr and how many identical lines came after it.
struct LastLine {
  LogLevel level = LogLevel::Info;
  std::string text;
  long repeats = 0;
  // Tells "nothing printed yet" from an empty line; without it, a first empty Info line would
  // match the defaults and be counted as a repeat.
  bool any = false;
};

LastLine& Last() {
  static LastLine last;
  return last;
}

void Print(LogLevel level, std::string_view text) {
  // A string_view need not end in a zero byte, so its length is passed along.
  std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(text.size()),
               text.data());
}

} // namespace

void Log::Flush() {
  LastLine& last = Last();
  if (last.repeats == 0) return;
  Print(last.level, last.text + " (repeated " + std::to_string(last.repeats) + " times)");
  // The text stays remembered: the same line arriving after a flush is counted again from 1, not
  // printed.
  last.repeats = 0;
}

Log::Capture*& Log::CurrentCapture() {
  static Capture* current = nullptr;
  return current;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

std::vector<Log::Listener*>& Log::Listeners() {
  static std::vector<Listener*> listeners;
  return listeners;
}

void Log::Write(LogLevel level, std::string_view text) {
  // A listener that logs would call itself again; its lines go to stderr only.
  static bool inListener = false;
  if (!inListener && !Listeners().empty()) {
    inListener = true;
    const std::vector<Listener*> listeners = Listeners(); // a callback may end a listener
    // Goes through the copy but looks each listener up in the live list, so one destroyed by an
    // earlier callback is not touched.
    for (Listener* listener : listeners)
      if (std::find(Listeners().begin(), Listeners().end(), listener) != Listeners().end())
        listener->_onLine(level, text);
    inListener = false;
  }
  Capture* capture = CurrentCapture();
  if (capture) capture->_lines.push_back({level, std::string(text)});
  if (capture && capture->_mute) return;
  LastLine& last = Last();
  // Registered after Last() exists, so that it runs before Last() is destroyed.
  static const bool flushAtExit = std::atexit([] { Log::Flush(); }) == 0;
  (void)flushAtExit;
  if (last.any && last.level == level && last.text == text) {
    ++last.repeats;
    return;
  }
  Flush();
  Print(level, text);
  last.level = level;
  last.text = std::string(text);
  last.any = true;
}

// Captures form a chain through _outer, so they must end in the reverse order of their creation.
Log::Capture::Capture(bool muteStderr) : _mute(muteStderr), _outer(CurrentCapture()) { CurrentCapture() = this; }

Log::Capture::~Capture() { CurrentCapture() = _outer; }

Log::Listener::Listener(Callback onLine) : _onLine(std::move(onLine)) { Listeners().push_back(this); }

Log::Listener::~Listener() { std::erase(Listeners(), this); }

std::vector<std::string> Log::Capture::Texts(LogLevel level) const {
  std::vector<std::string> result;
  for (const LogLine& line : _lines)
    if (line.level == level) result.push_back(line.text);
  return result;
}

bool Log::Capture::Contains(std::string_view fragment) const {
  for (const LogLine& line : _lines)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

} // namespace Engine
