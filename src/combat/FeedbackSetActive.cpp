/*
 * Switches a list of objects on or off after a random delay and can then kill them.
 */
#include "combat/FeedbackSetActive.h"

#include "combat/HealthSugar.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void FeedbackSetActive::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("targets", targets);
  v.Field("active", active);
  v.Field("isDestroy", isDestroy);
  v.Field("delay", delay);
}

void FeedbackSetActive::Play() { AfterRandomDelay(delay, &FeedbackSetActive::SetNow); }

void FeedbackSetActive::SetNow() {
  for (const auto& target : targets)
    if (Engine::GameObject* object = target.Get()) object->SetActive(active);
  if (!isDestroy) return;
  // A second pass, so every target has been switched before the first is killed; references are
  // resolved again because a kill may take another target along.
  for (const auto& target : targets)
    if (Engine::GameObject* object = target.Get()) Utilities::HealthSugar::Kill(*object, object);
}

} // namespace Quarn
