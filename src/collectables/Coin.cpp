/*
 * Pays a picked coin's worth into the progression database and shows its effect at the picker;
 * without a database only the money is skipped, the effect still appears.
 */
#include "collectables/Coin.h"

#include "collectables/PickEffect.h"

#include "persistence/GameProgressionDatabase.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn::Gameplay {

void Coin::VisitFields(Engine::FieldVisitor& v) {
  Collectable::VisitFields(v);
  v.Field("_cost", _cost);
  v.Field("_pickEffect", _pickEffect);
}

void Coin::OnPick(Engine::GameObject& owner) {
  if (Databases::GameProgressionDatabase* db = Core::CommonGameplayFacade::_db()) db->AddMoney(_cost);
  PickEffect::Show(_pickEffect, owner.GetTransform().Position(), kPickEffectLifetime);
}

} // namespace Quarn::Gameplay
