/*
 * Shoot launches a grenade and leaves a callback on its relay; a later physics contact brings
 * control back through HitEnemy, which destroys the grenade and, on a tagged object, deals the
 * blast. No data of the shot is carried over: damage, radius and layer are read at the contact, so
 * a change made while the grenade flies counts. The reload starts only at the end of a completed
 * shot, so a failed check is tried again at the next call.
 */
#include "weapons/GrenadeLauncherMember.h"

#include "enemies/EnemyComponent.h"

#include "ammo/ProjectileComponent.h"
#include "utilities/QMath.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <array>

void GrenadeLauncherMember::VisitFields(Engine::FieldVisitor& v) {
  SquadMember::VisitFields(v);
  v.Field("projectileForce", projectileForce);
  v.Field("explosionRadius", explosionRadius);
  v.Field("grenadeTemplate", grenadeTemplate);
  v.Field("explosionVFX", explosionVFX);
  v.Field("enemyTag", enemyTag);
  v.Field("enemyLayer", enemyLayer);
  // The negated comparison also turns away NaN, for which both >= 0 and < 0 are false.
  if (!(explosionRadius >= 0)) v.Reject("explosionRadius", "a radius of 0 or more");
}

void GrenadeLauncherMember::Init() { RunWith(&Animations::RunWithRifle); }

void GrenadeLauncherMember::Shoot(Engine::Transform& target) {
  if (IsReloading()) return;
  bool ready = RequireStats();
  // The check stands left of && so that it runs even when an earlier one failed; the other way
  // round, the short circuit would hide its error line.
  ready = RequireTemplateOf<ProjectileComponent>(grenadeTemplate, "grenadeTemplate", "a ProjectileComponent") && ready;
  ready = RequireTemplate(explosionVFX, "explosionVFX") && ready;
  ready = RequireSettingsPool(&Quarn::Core::GameplaySettings::bulletMuzzleFlash, "bulletMuzzleFlash") && ready;
  if (!ready) return;
  Engine::Transform& muzzle = Muzzle();
  const glm::vec3 direction = UnitTowards(muzzle.Position(), AimPoint(muzzle, target));
  Engine::GameObject* grenade = Engine::Instantiate(*grenadeTemplate.Get(), muzzle.Position(), LookAlong(direction));
  ProjectileComponent* projectile = grenade ? grenade->GetComponent<ProjectileComponent>() : nullptr;
  Engine::Rigidbody* body = projectile ? projectile->rb.Get() : nullptr;
  Quarn::Utilities::TriggerEnterRelay* relay = projectile ? projectile->enterComponent.Get() : nullptr;
  // Body and relay are looked up on the new copy, since that is the one pushed and listened to
  // below. A copy without them is destroyed at once, and the reload stays as it was.
  if (!Require(body && relay, "grenadeTemplate",
               "a grenade with a Rigidbody and a TriggerEnterRelay beside its ProjectileComponent",
               "'" + grenadeTemplate.Path() + "' without them")) {
    if (grenade) Engine::Destroy(*grenade);
    return;
  }
  SpawnMuzzleFlash(muzzle);
  body->AddForce(direction * projectileForce, Engine::ForceMode::VelocityChange);
  const Engine::Ref<GrenadeLauncherMember> self(this);
  // A grenade can still be in flight when its member is gone, so the callback holds a Ref and
  // resolves it at the contact instead of keeping a bare pointer.
  relay->OnEnter.Subscribe(*this, [self](Engine::Transform& other, Engine::Transform& own) {
    if (GrenadeLauncherMember* member = self.Get()) member->HitEnemy(other, own);
  });
  reloadTime = Now() + ReloadDuration();
}

void GrenadeLauncherMember::HitEnemy(Engine::Transform& other, Engine::Transform& grenade) {
  // Marked for destruction, the grenade gets no more contacts, this step's included.
  Engine::Destroy(grenade.GetGameObject());
  if (!other.GetGameObject().CompareTag(enemyTag)) return;
  const glm::vec3 centre = other.Position();
  const Quarn::Core::GameplaySettings* settings = Settings();
  std::array<Engine::Ref<Engine::Collider>, kExplosionCapacity> found;
  const int count = Engine::Physics::OverlapSphere(centre, explosionRadius, found,
                                                   settings ? settings->EnemyLayer : Engine::LayerMask());
  const float damage = Damage();
  // An enemy with two colliders inside the radius comes up twice: at a Damage of 10 it takes 20.
  for (int i = 0; i < count; ++i) {
    // The Ref is resolved on its own turn, after the earlier GetHit calls, and a collider gone by
    // then is skipped.
    Engine::Collider* collider = found[static_cast<std::size_t>(i)].Get();
    EnemyComponent* enemy = collider ? collider->GetGameObject().GetComponent<EnemyComponent>() : nullptr;
    if (enemy && damage > 0) enemy->GetHit(damage, &GetGameObject());
  }
  // A missing effect costs only the visuals; the damage is already dealt and the sound still
  // follows.
  if (const Engine::ObjectTemplate* effect = explosionVFX.Get())
    if (Engine::GameObject* blast = Engine::Instantiate(*effect, centre, glm::quat(1, 0, 0, 0)))
      Engine::Destroy(*blast, kExplosionLifetime);
  if (settings) PlaySound(settings->explosionClip, Quarn::Utilities::QMath::Random(0.7f, 0.8f));
}
