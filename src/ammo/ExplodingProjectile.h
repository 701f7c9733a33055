#pragma once
// ExplodingProjectile: the shared explosion of grenades and freezing charges.
// Homing progress is `flyDuration` per second (0.4 s with the default 2.5, whatever the distance);
// the path's end and any contact explode. Explode(): every collider within the stats' Radius of
// the projectile on GameplaySettings.EnemyLayer that carries a Health takes the damage with the
// projectile as attacker and the alternate effect (an enemy with several colliders in range is
// hit once per collider), however many there are; then `explosionFeedback` plays with the
// projectile as owner.

#include "ammo/HomingProjectile.h"
#include "feedbacks/FeedbackPlayer.h"

#include "engine/physics/Collider.h"

#include <vector>

class ExplodingProjectile : public HomingProjectile {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Hit(Engine::Transform& other, Engine::Transform& object) override;

  float flyDuration = 2.5f;
  Engine::Ref<Quarn::FeedbackPlayer> explosionFeedback;

  int Explosions() const { return _explosions; }

protected:
  float Advance(float deltaTime, float) const override { return deltaTime * flyDuration; }
  void OnPathEnd() override { Explode(); }
  virtual void Explode();

private:
  std::vector<Engine::Ref<Engine::Collider>> _touched = std::vector<Engine::Ref<Engine::Collider>>(64);
  int _explosions = 0;
};

// GrenadeProjectile: shows its `model` when thrown; after the explosion what happens to the object
// is up to the feedbacks of `explosionFeedback` (sending it back to its pool, for one).
class GrenadeProjectile : public ExplodingProjectile {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  Engine::Ref<Engine::GameObject> model;

protected:
  void BeforeThrow() override;
};

// FreezeProjectile: explodes like the grenade and then deactivates its object, spent: its pool
// hands it out again when no other charge waits there (Projectile::Retire).
class FreezeProjectile : public ExplodingProjectile {
protected:
  void Explode() override;
};
