/*
 * Fills a Shot record with a freshly drawn volume and leaves the rest to FireBullet, keeping the
 * default flash, throttling and sound after the push.
 */
#include "weapons/MachineGunMember.h"

#include "utilities/QMath.h"

#include "engine/scene/FieldVisitor.h"

void MachineGunMember::VisitFields(Engine::FieldVisitor& v) {
  SquadMember::VisitFields(v);
  v.Field("projectileForce", projectileForce);
  v.Field("bulletTemplate", bulletTemplate);
  v.Field("enemyTag", enemyTag);
}

void MachineGunMember::Init() { RunWith(&Animations::RunWithRifle); }

void MachineGunMember::Shoot(Engine::Transform& target) {
  if (IsReloading()) return;
  const Quarn::Core::GameplaySettings* settings = Settings();
  Shot shot;
  shot.muzzle = &Muzzle();
  shot.clip = settings ? &settings->machineGunShotClip : nullptr;
  shot.volume = Quarn::Utilities::QMath::Random(0.1f, 0.2f);
  // A shot that fails its checks leaves reloadTime alone, so the next call tries again.
  if (FireBullet(target, shot)) reloadTime = Now() + ReloadDuration();
}
