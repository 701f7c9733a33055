#pragma once
// The engine's log: information and error lines, one per call, written to stderr.
// A line that repeats the one before it word for word is not written again: it is counted, and
// "<line> (repeated N times)" follows when a different line arrives, at Flush() and at exit.
// Tests capture lines with Log::Capture, which records every call, repeats included.
// A Log::Listener (the debug console's log view) hears every line, repeats and captured lines
// included, while it lives; listeners are called in the order they were made.
// Main thread only, like the rest of the engine.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  // Writes the count of repeats held back, if any (before printing to stderr by other means).
  static void Flush();

  // Records every line written while it lives (and still writes them to stderr unless muted).
  // Captures nest; the innermost one records.
  class Capture {
  public:
    explicit Capture(bool muteStderr = true);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    // Lines of one level, text only, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    std::vector<std::string> Errors() const { return Texts(LogLevel::Error); }
    std::vector<std::string> Infos() const { return Texts(LogLevel::Info); }
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

  private:
    friend class Log;
    std::vector<LogLine> _lines;
    bool _mute;
    Capture* _outer;
  };

  // Calls `onLine` for every line written while it lives. The callback must not throw and must
  // not write to the log itself (such lines are not passed on again).
  class Listener {
  public:
    using Callback = std::function<void(LogLevel level, std::string_view text)>;
    explicit Listener(Callback onLine);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

  private:
    friend class Log;
    Callback _onLine;
  };

private:
  static Capture*& CurrentCapture();
  static std::vector<Listener*>& Listeners();
};

} // namespace Engine
