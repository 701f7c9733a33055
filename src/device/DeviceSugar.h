#pragma once
// The few collection and tween helpers the device services lean on: a random element of a list,
// resetting and killing a tween, and a call after a real-time delay. Same rules as the framework's
// general helpers (random picks through QMath's integer draw, so the end elements of a list are
// half as likely as inner ones); kept here until the shared utilities carry them.
// Frame-loop thread only.

#include "utilities/QMath.h"

#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace Quarn::Common::DeviceSugar {

inline constexpr const char* EmptyArrayError = "You trying to get random element from null or empty array!";

// True when the list is empty or its first element is absent (the others are not looked at).
template <typename T> bool IsNullOrEmpty(const std::vector<T>& list) {
  if (list.empty()) return true;
  if constexpr (requires(const T& t) { static_cast<bool>(t); }) return !static_cast<bool>(list.front());
  return false;
}

// The element at the index drawn by QMath::Random(0, count - 1). Throws std::logic_error with
// EmptyArrayError when IsNullOrEmpty holds.
template <typename T> const T& GetRandomElement(const std::vector<T>& list) {
  if (IsNullOrEmpty(list)) throw std::logic_error(EmptyArrayError);
  const int last = static_cast<int>(list.size()) - 1;
  return list[static_cast<std::size_t>(Utilities::QMath::Random(0, last))];
}

// Moves the tween back to its start (its property takes the start value) and kills it without
// completing. Absent tweens are left alone. Always returns an empty handle for the caller's field.
inline Engine::TweenHandle KillTo0(const Engine::TweenHandle& tween) {
  if (tween) {
    tween.Goto(0);
    tween.Kill(false);
  }
  return {};
}

// Calls `a` now when `delay` is exactly 0 (no tween), else after `delay` seconds of real time
// through a self-destroying delayed call.
inline Engine::TweenHandle AfterCall(float delay, std::function<void()> a) {
  if (delay == 0.0f) {
    a();
    return {};
  }
  return Engine::Tweens::DelayedCall(delay, std::move(a), true);
}

} // namespace Quarn::Common::DeviceSugar
