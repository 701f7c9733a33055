/*
 * Plays its owner repeatedly from a routine begun in Start, waiting before each play. The routine
 * ends when the invoker is destroyed, found disabled or past its duration.
 */
#include "feedbacks/FeedbackInvokeTimer.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace Quarn {

void FeedbackInvokeTimer::VisitFields(Engine::FieldVisitor& v) {
  FeedbackInvokerBase::VisitFields(v);
  v.Field("_delayBetween", _delayBetween);
  v.Field("_duration", _duration);
  v.Field("_timeOfBorn", _timeOfBorn);
}

void FeedbackInvokeTimer::Start() {
  // A negative interval turns the timer off; zero still starts it.
  if (_delayBetween < 0) return;
  if (Engine::Runtime* runtime = Engine::Runtime::Current())
    runtime->StartTask(Run(Engine::Ref<FeedbackInvokeTimer>(this)));
}

// A static routine holding only a weak handle: the invoker may be destroyed during any wait.
Engine::Routine FeedbackInvokeTimer::Run(Engine::Ref<FeedbackInvokeTimer> self) {
  FeedbackInvokeTimer* timer = self.Get();
  if (!timer) co_return;
  timer->_timeOfBorn = static_cast<float>(Engine::Time::Now());
  for (;;) {
    timer = self.Get();
    if (!timer || !timer->IsEnabled()) co_return;
    // Checked before the wait, so with interval 1 and duration 2.5 the last play comes at about 3.
    // A duration of 0 sets no limit.
    if (timer->_duration > 0 && Engine::Time::Now() - timer->_timeOfBorn > timer->_duration) co_return;
    const float interval = timer->_delayBetween;
    co_await Engine::WaitSeconds{interval};
    // The pointer from before the wait may dangle, so it is fetched again.
    timer = self.Get();
    if (!timer) co_return;
    timer->PlayOwner();
  }
}

} // namespace Quarn
