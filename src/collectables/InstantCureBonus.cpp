/*
 * Heals whoever picks the bonus, with the amount checked when the fields are visited.
 */
#include "collectables/InstantCureBonus.h"

#include "combat/Health.h"
#include "utilities/GameplaySugar.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void InstantCureBonus::VisitFields(Engine::FieldVisitor& v) {
  Collectable::VisitFields(v);
  v.Field("_healPoints", _healPoints);
  // Written as a negated comparison so that NaN is rejected as well as 0 and negatives.
  if (!(_healPoints > 0)) v.Reject("_healPoints", "heal points above 0");
}

void InstantCureBonus::OnPick(Engine::GameObject& owner) {
  Utilities::GameplaySugar::ParentGet<Gameplay::Health>(owner, false)->Heal(_healPoints);
}

} // namespace Quarn
