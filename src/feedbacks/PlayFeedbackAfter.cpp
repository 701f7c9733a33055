/*
 * Schedules one owner play from Start, with the delay drawn once there.
 */
#include "feedbacks/PlayFeedbackAfter.h"

#include "utilities/GameplaySugar.h"
#include "utilities/QMath.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void PlayFeedbackAfter::VisitFields(Engine::FieldVisitor& v) {
  FeedbackInvokerBase::VisitFields(v);
  v.Field("_delay", _delay);
}

void PlayFeedbackAfter::Start() {
  // The callbacks hold a Ref instead of this, because the component can be destroyed before the
  // delay ends; both check it.
  const Engine::Ref<PlayFeedbackAfter> self(this);
  Utilities::GameplaySugar::AfterCall(
      Utilities::QMath::RandomFloat(_delay),
      [self] {
        if (PlayFeedbackAfter* invoker = self.Get()) invoker->PlayOwner();
      },
      [self] { return self.Get() != nullptr; });
}

} // namespace Quarn
