#pragma once
// Runs one engine callback so that an exception thrown inside it is logged and goes no further:
// no exception escapes the frame loop. Every place where the engine calls game code (component
// callbacks, contacts, pointer handlers, tween callbacks, routines, systems, engine events) goes
// through here, so a throw costs one log line "<class>.<phase>: <what>" and the frame goes on.

#include "engine/core/Event.h"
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

// Invokes an event the engine raises: each subscriber runs under its own guard, so one that
// throws is logged and the others are still called.
template <typename Who, typename... Args, typename... CallArgs>
void InvokeGuarded(Event<Args...>& event, const char* what, Who&& who, CallArgs&&... args) {
  event.ForEachSubscriber([&](const auto& callback) { Guarded(what, who, [&] { callback(args...); }); });
}

} // namespace Engine
