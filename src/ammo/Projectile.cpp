/*
 * Carries a shot from aiming to its end. InitProjectile records the target together with its pool
 * generation, then ThrowProjectile pushes the body; a contact reaches Hit through the relay
 * subscription, and the projectile leaves play by going back to its pool or by being deactivated.
 */
#include "ammo/Projectile.h"

#include "combat/Health.h"

#include "core/CommonGameplayFacade.h"
#include "pools/PoolHub.h"
#include "pools/PoolMember.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

#include <glm/geometric.hpp>

void Projectile::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("projectileStats", projectileStats);
  v.Field("rb", rb);
  v.Field("triggerEnterRelay", triggerEnterRelay);
}

Engine::Transform* Projectile::TargetTransform() const {
  Engine::GameObject* object = target.Get();
  return Quarn::PoolMember::SameLife(object, targetGeneration) ? &object->GetTransform() : nullptr;
}

void Projectile::DamageHealth(Quarn::Gameplay::Health& health, bool alternateEffect) {
  // Credit is set before the damage so that this hit counts for the shooter, while the attacker
  // passed on is the projectile itself.
  health.CreditNextHit(shooter.Get());
  health.ApplyDamage(&GetGameObject(), damage, alternateEffect);
}

Quarn::Gameplay::Health* Projectile::HealthOf(Engine::Transform& touched) {
  return touched.GetGameObject().GetComponent<Quarn::Gameplay::Health>();
}

void Projectile::SubscribeProjectile() {
  auto* relay = triggerEnterRelay.Get();
  if (relay && !(_subscription && _subscribedRelay.Get() == relay)) {
    const Engine::Ref<Projectile> self(this);
    // The handler holds a Ref and checks it at each contact, so a projectile that is gone is
    // skipped. Hit is virtual, so derived kinds get their own reaction.
    _subscription = relay->OnEnter.Subscribe(*this, [self](Engine::Transform& other, Engine::Transform& own) {
      if (Projectile* projectile = self.Get()) projectile->Hit(other, own);
    });
    _subscribedRelay = triggerEnterRelay;
  }
  if (auto* body = rb.Get()) body->SetDetectCollisions(true);
}

void Projectile::UnsubscribeProjectile() {
  if (auto* relay = _subscribedRelay.Get()) relay->OnEnter.Unsubscribe(_subscription);
  _subscription = {};
  _subscribedRelay.Reset();
}

void Projectile::InitProjectile(Engine::Transform* hitTraget, float damagePoints, const glm::vec3& forward) {
  target = hitTraget ? Engine::Ref<Engine::GameObject>(&hitTraget->GetGameObject()) : Engine::Ref<Engine::GameObject>();
  targetGeneration = hitTraget ? Quarn::PoolMember::GenerationOf(hitTraget->GetGameObject()) : 0;
  damage = damagePoints;
  forwardDirection = forward;
  // A reused body may still carry speed from its last flight, which would add to the new push.
  if (auto* body = rb.Get()) body->SetVelocity(glm::vec3(0));
  if (!hitTraget) {
    Engine::Destroy(GetGameObject());
    return;
  }
  ThrowProjectile();
}

void Projectile::ThrowProjectile() {
  Engine::Transform& own = GetTransform();
  const ProjectileStats* stats = GetProjectileStat();
  glm::vec3 direction(0);
  if (stats && stats->IsForwardLine) {
    direction = {forwardDirection.x, 0, forwardDirection.z};
  } else if (Engine::Transform* aim = TargetTransform()) {
    const glm::vec3 toTarget = aim->Position() - own.Position();
    direction = {toTarget.x, 0, toTarget.z};
  }
  const float length = glm::length(direction);
  // A target offset of (3, 5, 4) gives direction (3, 0, 4), length 5 and unit (0.6, 0, 0.8); Force
  // 10 then pushes (6, 0, 8). With no horizontal distance the unit stays zero, which avoids a
  // division by zero, and the object keeps its facing.
  const glm::vec3 unit = length > 0.00001f ? direction / length : glm::vec3(0);
  if (auto* body = rb.Get()) {
    // Must come before AddForce, because a kinematic body does not respond to forces.
    body->SetIsKinematic(false);
    body->AddForce(unit * (stats ? stats->Force : 0.0f), Engine::ForceMode::Force);
  }
  if (length > 0.00001f) own.LookAt(own.Position() + direction);
}

void Projectile::Hit(Engine::Transform& other, Engine::Transform&) {
  if (auto* health = HealthOf(other)) DamageHealth(*health, false);
  ReturnToPool();
}

void Projectile::Retire() {
  if (auto* member = GetComponent<Quarn::PoolMember>())
    member->Retire();
  else
    GetGameObject().SetActive(false);
}

void Projectile::ReturnToPool() {
  const ProjectileStats* stats = GetProjectileStat();
  Quarn::PoolHub* hub = Quarn::Core::CommonGameplayFacade::_poolHub();
  // The pool type comes from the stats, so without them or the hub the object is only switched
  // off.
  if (!stats || !hub) {
    Engine::Log::Error("Projectile " + GetGameObject().Name() + " has no pool to return to");
    GetGameObject().SetActive(false);
    return;
  }
  hub->Despawn(stats->PoolType(), GetGameObject());
}
