/*
 * Applies a fixed amount of damage to the target's Health.
 */
#include "combat/FeedbackDamageHealth.h"

#include "combat/Health.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void FeedbackDamageHealth::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("damage", damage);
}

void FeedbackDamageHealth::Play() {
  Engine::GameObject* target = Target.Get();
  // Only the target's own object is searched, so a Health on a parent is not hurt.
  Gameplay::Health* health = target ? target->GetComponent<Gameplay::Health>() : nullptr;
  if (health) health->ApplyDamage(Owner.Get(), damage, true);
}

} // namespace Quarn
