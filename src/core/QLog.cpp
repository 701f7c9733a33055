/*
 * Wraps a message in a colour tag and sends the line to the engine's information log.
 */
#include "core/QLog.h"

#include "engine/core/Log.h"

namespace Quarn::Core {

std::string QLog::Colored(std::string_view message, std::string color) {
  // "1982c4" becomes "#1982c4"; a colour already holding '#' is left alone.
  if (color.find('#') == std::string::npos) color.insert(color.begin(), '#');
  std::string line = "<color=" + color + ">";
  line += message;
  line += "</color>";
  return line;
}

void QLog::PrintColored(std::string_view message, std::string color) {
  Engine::Log::Info(Colored(message, std::move(color)));
}

} // namespace Quarn::Core
