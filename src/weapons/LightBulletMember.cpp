/*
 * Turns the Shot record a subclass fills into one pooled bullet and tells by its result whether
 * the caller may start the reload. Subclasses steer it through that record and by overriding
 * CanFire and HitEnemy. Bullets are reused, so what an earlier flight left on one, its velocity
 * and its BulletShooter, is reset or found again before the push and the binding.
 */
#include "weapons/LightBulletMember.h"

#include "weapons/BulletShooter.h"

#include "enemies/EnemyComponent.h"

#include "ammo/ProjectileComponent.h"
#include "core/CommonGameplayFacade.h"
#include "pools/PoolHub.h"
#include "pools/PoolMember.h"

#include "engine/physics/ForceMode.h"
#include "engine/scene/GameObject.h"

bool LightBulletMember::CanFire(bool muzzleFlash) {
  // Every check runs, so one bad member names all its missing parts at once.
  bool ready = RequireStats();
  ready = RequirePoolOf<ProjectileComponent>(bulletTemplate, "bulletTemplate", "a ProjectileComponent") && ready;
  if (muzzleFlash)
    ready = RequireSettingsPool(&Quarn::Core::GameplaySettings::bulletMuzzleFlash, "bulletMuzzleFlash") && ready;
  return ready;
}

// shot.muzzle must be set, as it is dereferenced without a check; a null shot.clip just makes the
// shot silent.
bool LightBulletMember::FireBullet(Engine::Transform& target, const Shot& shot) {
  if (!CanFire(shot.muzzleFlash)) return false;
  Engine::Transform& muzzle = *shot.muzzle;
  Engine::GameObject* object = SpawnPooled(bulletTemplate, muzzle.Position(), LookAlong(GetTransform().Forward()));
  if (!object) return false;
  ProjectileComponent* bullet = object->GetComponent<ProjectileComponent>();
  Engine::Rigidbody* body = bullet ? bullet->rb.Get() : nullptr;
  Quarn::Utilities::TriggerEnterRelay* relay = bullet ? bullet->enterComponent.Get() : nullptr;
  if (!Require(body && relay, "bulletTemplate",
               "a bullet with a Rigidbody and a TriggerEnterRelay beside its ProjectileComponent",
               "'" + bulletTemplate.Path() + "' without them")) {
    if (Quarn::PoolHub* hub = Quarn::Core::CommonGameplayFacade::_poolHub()) hub->Despawn(bulletTemplate, *object);
    return false;
  }
  // VelocityChange adds to the speed already there: a reused bullet still moving at 10 would leave
  // at 20 after a push of 10 the same way.
  body->SetVelocity(glm::vec3(0.0f));
  if (shot.muzzleFlash) SpawnMuzzleFlash(muzzle);
  if (shot.soundBeforePush) Sound(shot);
  body->AddForce(UnitTowards(muzzle.Position(), AimPoint(muzzle, target)) * projectileForce,
                 Engine::ForceMode::VelocityChange);
  // The component is added on a bullet's first flight and found again on later ones, so reuse does
  // not pile up copies.
  BulletShooter* shooter = object->GetComponent<BulletShooter>();
  if (!shooter) shooter = &object->AddComponent<BulletShooter>();
  shooter->Bind(*relay, *this);
  if (!shot.soundBeforePush) Sound(shot);
  return true;
}

void LightBulletMember::Sound(const Shot& shot) {
  if (!shot.clip) return;
  if (shot.throttled)
    PlayShotSound(*shot.clip, shot.volume);
  else
    PlaySound(*shot.clip, shot.volume);
}

void LightBulletMember::HitEnemy(Engine::Transform& other, Engine::Transform& bullet) {
  if (EnemyComponent* enemy = EnemyWithTag(other, enemyTag); enemy && Damage() > 0)
    enemy->GetHit(Damage(), &GetGameObject());
  Deactivate(bullet.GetGameObject());
}

// A bullet without a PoolMember has no pool to notify, so it is only switched off.
void LightBulletMember::Deactivate(Engine::GameObject& bullet) {
  if (Quarn::PoolMember* member = bullet.GetComponent<Quarn::PoolMember>())
    member->Retire();
  else
    bullet.SetActive(false);
}
