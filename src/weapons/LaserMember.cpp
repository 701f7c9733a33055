/*
 * Each shot fills a Shot record and hands it to FireBullet, which comes back to this class through
 * the virtual CanFire before the bullet leaves and HitEnemy when it touches something. This
 * HitEnemy never calls Deactivate, and that is what lets a bullet pierce.
 */
#include "weapons/LaserMember.h"

#include "enemies/EnemyComponent.h"

#include "engine/scene/FieldVisitor.h"

namespace {
constexpr float kLaserVolume = 0.5f;
}

void LaserMember::VisitFields(Engine::FieldVisitor& v) {
  SquadMember::VisitFields(v);
  v.Field("projectileForce", projectileForce);
  v.Field("bulletTemplate", bulletTemplate);
  v.Field("enemyTag", enemyTag);
}

bool LaserMember::CanFire(bool muzzleFlash) {
  // The result is kept in a variable so that the laser's own check still runs, and reports, after
  // a failed base check.
  const bool ready = LightBulletMember::CanFire(muzzleFlash);
  return RequireSettingsPool(&Quarn::Core::GameplaySettings::laserMuzzleVFX, "laserMuzzleVFX") && ready;
}

void LaserMember::Shoot(Engine::Transform& target) {
  if (IsReloading()) return;
  const Quarn::Core::GameplaySettings* settings = Settings();
  Shot shot;
  shot.muzzle = &Muzzle();
  shot.muzzleFlash = false;
  shot.clip = settings ? &settings->laserClip : nullptr;
  shot.volume = kLaserVolume;
  shot.throttled = false;
  shot.soundBeforePush = true;
  if (FireBullet(target, shot)) reloadTime = Now() + ReloadDuration();
}

void LaserMember::HitEnemy(Engine::Transform& other, Engine::Transform& bullet) {
  EnemyComponent* enemy = EnemyWithTag(other, enemyTag);
  if (!enemy) return;
  // A Damage of 0 skips the hit but not the effect below.
  if (Damage() > 0) enemy->GetHit(Damage(), &GetGameObject());
  if (const Quarn::Core::GameplaySettings* settings = Settings())
    SpawnPooled(settings->laserMuzzleVFX, bullet.Position(), bullet.Rotation());
}
