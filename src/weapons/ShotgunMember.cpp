/*
 * Checks the data once, takes one aim for the whole shot and sends each pellet along its own
 * sideways variation of it; a shotParts of 0 fires nothing but still starts the reload.
 */
#include "weapons/ShotgunMember.h"

#include "ammo/Projectile.h"
#include "utilities/QMath.h"

#include "engine/scene/FieldVisitor.h"

void ShotgunMember::VisitFields(Engine::FieldVisitor& v) {
  SquadMember::VisitFields(v);
  v.Field("projectileForce", projectileForce);
  v.Field("shotParts", shotParts);
  if (shotParts < 0) v.Reject("shotParts", "a pellet count of 0 or more");
}

void ShotgunMember::Init() { RunWith(&Animations::RunWithRifle); }

void ShotgunMember::Shoot(Engine::Transform& target) {
  if (IsReloading()) return;
  bool ready = RequireStats();
  ready = RequirePoolOf<Projectile>(defaultProjectile, "defaultProjectile", "a Projectile") && ready;
  if (!ready) return;
  Engine::Transform& muzzle = Muzzle();
  const glm::vec3 right = GetTransform().Right();
  const glm::vec3 aim = UnitTowards(muzzle.Position(), AimPoint(muzzle, target));
  for (int i = 0; i < shotParts; ++i) {
    // The sum is not normalized: a draw of 1 adds half of right, giving a length of about 1.12
    // when aim is square to it.
    const glm::vec3 direction = aim + right * (Quarn::Utilities::QMath::Random(0.0f, 1.0f) - 0.5f);
    ShootGivenProjectile(muzzle, &target, direction, defaultProjectile);
  }
  reloadTime = Now() + ReloadDuration();
}
