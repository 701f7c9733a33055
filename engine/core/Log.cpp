#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

Log::Capture*& Log::CurrentCapture() {
  static Capture* current = nullptr;
  return current;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  Capture* capture = CurrentCapture();
  if (capture) capture->_lines.push_back({level, std::string(text)});
  if (!capture || !capture->_mute) {
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(text.size()),
                 text.data());
  }
}

Log::Capture::Capture(bool muteStderr) : _mute(muteStderr), _outer(CurrentCapture()) { CurrentCapture() = this; }

Log::Capture::~Capture() { CurrentCapture() = _outer; }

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
