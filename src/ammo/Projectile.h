#pragma once
// Projectile: a pooled object with a rigid body and a trigger that a squad member sends at a
// target; on contact it damages the Health it touched. Kinds: BulletProjectile, PierceProjectile,
// ArrowProjectile, GrenadeProjectile, FreezeProjectile (ammo/ProjectileKinds.h).
//
// A shot, in this order: SubscribeProjectile(), placement at the muzzle, InitProjectile(target,
// damage, forward) (which throws), detaching from any parent.
//   SubscribeProjectile  makes Hit the handler of the trigger relay's OnEnter (once per object:
//                        a projectile reused from its pool keeps exactly one subscription) and
//                        switches the rigid body's collision detection on
//   InitProjectile       stores target, damage and forward, zeroes the rigid body's velocity; with
//                        no target it destroys its own object and never flies; otherwise throws
//   ThrowProjectile      the straight throw: direction (x, z) of the forward (IsForwardLine) or of
//                        the target; the body turns dynamic and is pushed once with Force along
//                        it in continuous-force mode; the object looks along it
//   Hit(other, self)     called during the physics step by the relay (or by a homing path's end)
//                        with the touched transform and the projectile's own; the base damages a
//                        Health on the touched object (attacker: the projectile, normal effect)
//                        and returns the projectile to the pool of its stats' PoolType in every
//                        case, so a bullet also disappears on walls
// Frame-loop thread only; the fields set in data are `projectileStats`, `rb`, `triggerEnterRelay`.

#include "ammo/ProjectileStats.h"

#include "core/SmartScript.h"
#include "utilities/TriggerEnterRelay.h"

#include "engine/core/Event.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace Quarn::Gameplay {
class Health;
}

class Projectile : public Quarn::Core::SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override;

  virtual const ProjectileStats* GetProjectileStat() const { return projectileStats.Get(); }
  virtual void InitProjectile(Engine::Transform* hitTraget, float damage, const glm::vec3& forward);
  virtual void ThrowProjectile();
  virtual void Hit(Engine::Transform& other, Engine::Transform& object);
  virtual void SubscribeProjectile();

  Engine::AssetRef<ProjectileStats> projectileStats;
  Engine::Ref<Engine::Rigidbody> rb;
  Engine::Ref<Quarn::Utilities::TriggerEnterRelay> triggerEnterRelay;
  Engine::Ref<Engine::GameObject> target;
  std::uint32_t targetGeneration = 0; // the target's pooled life when it was aimed at
  float damage = 0;
  glm::vec3 forwardDirection{0, 0, 1};
  // The object credited with this projectile's hits (the member that fired it), or null.
  Engine::Ref<Engine::GameObject> shooter;

  // The target's transform, or null once it is gone: destroyed, or a pooled target returned and
  // handed out again (another life, PoolMember::Generation).
  Engine::Transform* TargetTransform() const;
  bool IsSubscribed() const { return static_cast<bool>(_subscription); }

protected:
  // Removes Hit from the relay (an arrow stuck in a head ignores further contacts).
  void UnsubscribeProjectile();
  // Returns this projectile to its kind's pool.
  void ReturnToPool();
  // Deactivates this spent projectile where it is; its pool may hand it out again once no member
  // waits there (PoolMember::Retire), so spent projectiles do not pile up.
  void Retire();
  static Quarn::Gameplay::Health* HealthOf(Engine::Transform& touched);
  // Damages `health` by `damage` with this projectile as the attacker, crediting the shooter.
  void DamageHealth(Quarn::Gameplay::Health& health, bool alternateEffect);

private:
  Engine::Subscription _subscription;
  Engine::Ref<Quarn::Utilities::TriggerEnterRelay> _subscribedRelay;
};
