#pragma once
// Runs one engine callback so that an exception thrown inside it is logged and goes no further:
// no exception escapes the frame loop.

#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace Engine {

// `who` names the caller for the message; it is only called when something was thrown.
template <typename Who, typename Fn> void Guarded(const char* what, Who&& who, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& error) {
    Log::Error(std::string(who()) + "." + what + ": " + error.what());
  } catch (...) {
    Log::Error(std::string(who()) + "." + what + ": unknown exception");
  }
}

} // namespace Engine
