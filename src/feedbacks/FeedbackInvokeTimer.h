#pragma once
// FeedbackInvokeTimer: plays its player on a repeating timer in scaled time, from its first frame.
//   1. `_delayBetween` < 0: no timer at all.
//   2. `_timeOfBorn` = the scaled game time now.
//   3. Loop: end when the component is disabled, or when `_duration` > 0 and more than `_duration`
//      seconds have passed since `_timeOfBorn`; wait `_delayBetween` seconds; Play(owner).
// So the first play comes one interval after the start, and the last may come up to one interval
// after `_duration` ran out (the test comes before the wait); `_duration` -1 plays until disabled.
// Disabling ends the timer for good: enabling again does not restart it.
// The timer is a task of the runtime, not of the object: deactivating the object does not stop
// it (only the component's own flag does), and it ends once the invoker is destroyed.

#include "feedbacks/FeedbackInvokerBase.h"

#include "engine/scene/Routine.h"

namespace Quarn {

class FeedbackInvokeTimer : public FeedbackInvokerBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;

  float _delayBetween = 0.1f;
  float _duration = -1.0f;
  float _timeOfBorn = 0;

private:
  static Engine::Routine Run(Engine::Ref<FeedbackInvokeTimer> self);
};

} // namespace Quarn
