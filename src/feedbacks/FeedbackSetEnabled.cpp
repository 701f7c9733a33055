#include "feedbacks/FeedbackSetEnabled.h"

#include "utilities/GameplaySugar.h"
#include "utilities/QMath.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void FeedbackSetEnabled::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("targets", targets);
  v.Field("active", active);
  v.Field("delay", delay);
}

void FeedbackSetEnabled::Play() {
  const Engine::Ref<FeedbackSetEnabled> self(this);
  Utilities::GameplaySugar::AfterCall(
      Utilities::QMath::RandomFloat(delay),
      [self] {
        if (FeedbackSetEnabled* feedback = self.Get()) feedback->SetNow();
      },
      [self] { return self.Get() != nullptr; });
}

void FeedbackSetEnabled::SetNow() {
  for (const auto& target : targets)
    if (Engine::Component* component = target.Get()) component->SetEnabled(active);
}

} // namespace Quarn
