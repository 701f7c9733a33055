#pragma once
// InstantCureBonus: a collectable that heals. OnPick(owner) heals the owner's Health (the first on
// the owner's object or above it, so a picker may sit on a child of the member it heals) by
// `_healPoints` (Health::Heal: never above its maximum). A picker with no Health of its own that
// sits on or under the Player (the squad's picker, as the gameplay scenes place it under the
// formation) heals every squad member by `_healPoints` through SquadHealer, which the squad module
// installs (RegisterSquadTypes). `_healPoints` must be above 0: data with 0 or less fails to load
// at that field. Any other owner without a Health throws std::runtime_error
// "Single NOT found Quarn::Gameplay::Health for <owner>!" (the bonus is spent all the same).
// Frame-loop thread only.

#include "collectables/Collectable.h"

#include <functional>

namespace Quarn {

class InstantCureBonus : public Gameplay::Collectable {
public:
  float _healPoints = 0;

  // Heals every member of the scene's squad by the points given. The squad sits above this
  // module, so it installs the healer itself.
  static std::function<void(float points)>& SquadHealer() {
    static std::function<void(float)> healer;
    return healer;
  }

  void OnPick(Engine::GameObject& owner) override;
  void VisitFields(Engine::FieldVisitor& v) override;
};

} // namespace Quarn
