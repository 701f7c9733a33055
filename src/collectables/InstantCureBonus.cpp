/*
 * Validates a heal amount when data loads and, on a pick, sends it either to the squad-wide healer
 * or to the one Health found from the owner upwards.
 */
#include "collectables/InstantCureBonus.h"

#include "combat/Health.h"
#include "core/Unit.h"
#include "utilities/GameplaySugar.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

#include <stdexcept>

namespace Quarn {

void InstantCureBonus::VisitFields(Engine::FieldVisitor& v) {
  Collectable::VisitFields(v);
  v.Field("_healPoints", _healPoints);
  // Written as a negated comparison so that NaN is rejected too; `<= 0` would let it through.
  if (!(_healPoints > 0)) v.Reject("_healPoints", "heal points above 0");
}

void InstantCureBonus::OnPick(Engine::GameObject& owner) {
  const bool squadsPicker = owner.GetComponentInParent<Core::Player>() != nullptr;
  // A picker under the Player that does find a Health skips this branch and heals that one alone.
  if (squadsPicker && !owner.GetComponentInParent<Gameplay::Health>()) {
    const std::function<void(float)>& heal = SquadHealer();
    // Calling an empty std::function would throw only a bare std::bad_function_call.
    if (!heal)
      throw std::logic_error("InstantCureBonus: the squad's picker took a heal bonus but no squad healer is "
                             "installed; call RegisterSquadTypes() (RegisterGameTypes() does) first");
    heal(_healPoints);
    return;
  }
  Utilities::GameplaySugar::ParentGet<Gameplay::Health>(owner, false)->Heal(_healPoints);
}

} // namespace Quarn
