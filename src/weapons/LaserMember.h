#pragma once
// LaserMember: fires piercing light bullets (LightBulletMember.h) every ReloadDuration, with no
// muzzle flash. Shot sound: GameplaySettings::laserClip at volume 0.5 at every shot, not
// throttled, before the push. A bullet that touches an object carrying `enemyTag` with an
// EnemyComponent gives it Damage and spawns a GameplaySettings::laserMuzzleVFX at the bullet's
// position and rotation; it is never deactivated by a hit and goes on through further enemies and
// past walls until its pool's lifetime takes it back. The laser checks laserMuzzleVFX with the
// rest of its data before each shot. Runs with `RunForward`. Frame-loop thread only.

#include "weapons/LightBulletMember.h"

class LaserMember : public LightBulletMember {
public:
  void Shoot(Engine::Transform& target) override;
  using SquadMember::Shoot;
  void HitEnemy(Engine::Transform& other, Engine::Transform& bullet) override;

  void VisitFields(Engine::FieldVisitor& v) override;

protected:
  bool CanFire(bool muzzleFlash) override;
};
