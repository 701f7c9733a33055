#pragma once
// Delayed calls and tween resets shared by the feedbacks and the combat code.
//
// AfterCall(delay, action): a delay of exactly 0 calls `action` at once, inside the call, and
// returns an empty handle; any other delay schedules it as a self-killing delayed call of the
// tween library counted in real (unscaled) time, so it still fires while the game's time scale
// is 0. With `alive` given, the call is dropped silently when `alive` reads false at the moment
// it is due (the usual check is "is the component that asked still there").
// KillTo0(tween): rewinds a tween to its start (its property back to the start value) and kills
// it without completing; an empty handle is fine. The handle is reset.
// Frame-loop thread only; a non-zero delay needs the runtime's TweenSystem.

#include "engine/tween/TweenHandle.h"

#include <glm/vec2.hpp>

#include <functional>

namespace Quarn {

Engine::TweenHandle AfterCall(float delay, std::function<void()> action, std::function<bool()> alive = {});
void KillTo0(Engine::TweenHandle& tween);
// A delay drawn uniformly from a range (x, y) through the game's generator (a draw is made even
// for (0, 0), which gives 0, so the sequence of draws does not depend on the data).
float DrawDelay(glm::vec2 range);

} // namespace Quarn
