/*
 * Switches a list of components on or off together. `active` and `targets` are read when the delay
 * ends, so changes made while it runs still count.
 */
#include "feedbacks/FeedbackSetEnabled.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void FeedbackSetEnabled::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("targets", targets);
  v.Field("active", active);
  v.Field("delay", delay);
}

void FeedbackSetEnabled::Play() { AfterRandomDelay(delay, &FeedbackSetEnabled::SetNow); }

void FeedbackSetEnabled::SetNow() {
  for (const auto& target : targets)
    if (Engine::Component* component = target.Get()) component->SetEnabled(active);
}

} // namespace Quarn
