/*
 * Alternates shots between two muzzles, choosing the muzzle and sound and leaving the bullet to
 * FireBullet. The muzzle flag and the reload time change only after FireBullet succeeds, so a
 * failed shot can be tried again at once from the same muzzle.
 */
#include "weapons/DoublePistolMember.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace {
constexpr float kPistolVolume = 0.5f;
}

void DoublePistolMember::VisitFields(Engine::FieldVisitor& v) {
  SquadMember::VisitFields(v);
  v.Field("projectileForce", projectileForce);
  v.Field("bulletTemplate", bulletTemplate);
  v.Field("secondPoint", secondPoint);
  v.Field("upperBodyMask", upperBodyMask);
  v.Field("doubleHandsIdle", doubleHandsIdle);
  v.Field("enemyTag", enemyTag);
  v.Field("firstPoint", firstPoint);
}

void DoublePistolMember::SetIdleAnimation() { PlayClip(doubleHandsIdle); }

void DoublePistolMember::Shoot(Engine::Transform& target) {
  if (IsReloading()) return;
  Engine::GameObject* second = secondPoint.Get();
  // Checked before either muzzle is chosen, so a missing second muzzle also stops the shots that
  // would leave from the first.
  if (!Require(second != nullptr, "secondPoint", "the second muzzle (an object of the member)")) return;
  const Quarn::Core::GameplaySettings* settings = Settings();
  Shot shot;
  shot.muzzle = firstPoint ? &Muzzle() : &second->GetTransform();
  shot.clip = settings ? &settings->pistolShotClip : nullptr;
  shot.volume = kPistolVolume;
  shot.soundBeforePush = true;
  if (!FireBullet(target, shot)) return;
  firstPoint = !firstPoint;
  reloadTime = Now() + ReloadDuration();
}
