#include "core/QTime.h"

#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"

#include <cassert>

namespace Quarn::Core {

namespace {

Engine::TweenHandle Ramp(float from, float to) {
  return Engine::Tweens::Value<float>(from, to, QTime::SlowMoLerpDuration,
                                      [](const float& value) { QTime::SetTimeScale(value); });
}

Engine::Routine SlowMoRoutine() {
  Engine::TweenHandle down = Ramp(1.0f, QTime::SlowMoTimeScale);
  // The ramp kills itself when done; a library clear-up ends it too, and the effect goes on.
  Engine::WaitUntil rampDone{[down] { return !down.IsActive(); }};
  co_await rampDone;
  co_await Engine::WaitRealSeconds{QTime::SlowMoDuration};
  Ramp(QTime::SlowMoTimeScale, 1.0f);
}

} // namespace

float QTime::TimeScale() { return Engine::Time::TimeScale(); }

void QTime::SetTimeScale(float v) {
  Engine::Time::SetTimeScale(v);
  const float step = v * FixedDeltaTimeFactor;
  if (step > 0) {
    Engine::Time::SetFixedDeltaTime(step);
  } else if (Engine::TimeState* state = Engine::Time::State()) {
    // A zero step means no fixed steps at all; the frame loop skips them while it is 0.
    state->fixedDeltaTime = 0;
  }
}

void QTime::SlowMo() {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  assert(runtime && "QTime::SlowMo needs a running Engine::Runtime");
  runtime->StartTask(SlowMoRoutine());
}

} // namespace Quarn::Core
