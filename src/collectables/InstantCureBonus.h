#pragma once
// InstantCureBonus: a collectable that heals. OnPick(owner) heals the owner's Health (the first on
// the owner's object or above it, so a picker may sit on a child of the member it heals) by
// `_healPoints` (Health::Heal: never above its maximum). `_healPoints` must be above 0: data with 0
// or less fails to load at that field. An owner without a Health throws std::runtime_error
// "Single NOT found Quarn::Gameplay::Health for <owner>!" (the bonus is spent all the same).
// Frame-loop thread only.

#include "collectables/Collectable.h"

namespace Quarn {

class InstantCureBonus : public Gameplay::Collectable {
public:
  float _healPoints = 0;

  void OnPick(Engine::GameObject& owner) override;
  void VisitFields(Engine::FieldVisitor& v) override;
};

} // namespace Quarn
