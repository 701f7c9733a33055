#pragma once
// PierceProjectile: a straight bullet that passes through up to `pierceCounts` living targets.
// A hit on a Health damages it with the alternate effect and counts one (`counter`, never reset);
// the bullet keeps flying while `counter` < `pierceCounts`. A hit on anything without a Health, or
// the last counted hit, destroys the bullet's object (it does not go back to its pool).

#include "ammo/Projectile.h"

class PierceProjectile : public Projectile {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Hit(Engine::Transform& other, Engine::Transform& object) override;

  int pierceCounts = 3;
  int counter = 0;
};
