#pragma once
// ShotgunMember: a spread of `shotParts` pellets of the member's `defaultProjectile` kind every
// ReloadDuration, sent through ShootGivenProjectile (their own stats set the damage). Pellet k goes
// along d = the unit direction from the muzzle to the aim point + r x (u - 0.5), r the member's
// right direction (taken once per shot) and u drawn from 0..1 per pellet: up to half a unit
// sideways per unit forward. Only a kind that follows the forward line (ProjectileStats::
// IsForwardLine) flies along d; others aim at the target. No sound, no muzzle flash.
// `projectileForce` is designer data, not read; `shotParts` is 0 or more. Runs with
// `RunWithRifle`. Frame-loop thread only.

#include "weapons/WeaponMember.h"

#include <glm/vec2.hpp>

class ShotgunMember : public WeaponMember {
public:
  glm::vec2 projectileForce{0.0f};
  int shotParts = 5;

  void Init() override;
  void Shoot(Engine::Transform& target) override;
  using SquadMember::Shoot;

  void VisitFields(Engine::FieldVisitor& v) override;
};
