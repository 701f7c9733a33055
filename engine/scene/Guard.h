#pragma once
// Runs one engine callback so that an exception thrown inside it is logged and goes no further:
// no exception escapes the frame loop.

#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace Engine {

template <typename Fn>
void Guarded(const char* what, const std::string& who, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& error) {
    Log::Error(who + "." + what + ": " + error.what());
  } catch (...) {
    Log::Error(who + "." + what + ": unknown exception");
  }
}

} // namespace Engine
