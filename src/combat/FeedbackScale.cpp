/*
 * Scales a list of objects after a random delay and can then kill them. Play only schedules;
 * ScaleNow does the work and resolves the targets at that later moment.
 */
#include "combat/FeedbackScale.h"

#include "combat/HealthSugar.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"

namespace Quarn {

void FeedbackScale::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("targets", targets);
  v.Field("scale", scale);
  v.Field("scaleDuration", scaleDuration);
  v.Field("isDestroy", isDestroy);
  v.Field("delay", delay);
}

void FeedbackScale::Play() { AfterRandomDelay(delay, &FeedbackScale::ScaleNow); }

void FeedbackScale::ScaleNow() {
  for (const auto& target : targets) {
    Engine::GameObject* object = target.Get();
    if (!object) continue;
    // Old tweens go first, since one still running on the scale would compete with the new one.
    Engine::KillTweens(object->GetTransform());
    Engine::DoScale(object->GetTransform(), scale, scaleDuration);
  }
  if (!isDestroy) return;
  for (const auto& target : targets)
    if (Engine::GameObject* object = target.Get()) Utilities::HealthSugar::KillSelf(*object);
}

} // namespace Quarn
