#pragma once
// Coin: a collectable worth `_cost` money. OnPick(owner) adds `_cost` to the money of the
// scene's progression database (CommonGameplayFacade::_db(), found or created; the database
// stores each change of Money at once) and creates `_pickEffect` at the owner's position with no
// rotation, destroyed 3 s of scaled time later. Removed `_lifeTimeAfterPick` (1) s after the
// pick, like every collectable. Frame-loop thread only.

#include "collectables/Collectable.h"

#include "engine/scene/AssetRef.h"
#include "engine/scene/Instantiate.h"

namespace Quarn::Gameplay {

class Coin : public Collectable {
public:
  static constexpr float kPickEffectLifetime = 3.0f;

  int _cost = 1;
  Engine::AssetRef<Engine::ObjectTemplate> _pickEffect;

  void OnPick(Engine::GameObject& owner) override;
  void VisitFields(Engine::FieldVisitor& v) override;
};

} // namespace Quarn::Gameplay
