#pragma once
// ProjectileContainer: an ammunition crate, a pooled object lying on the ground until the squad's
// store (ammo/Storage.h) picks it up. It holds one projectile kind: the projectile template
// `projectile` (a template with a Projectile, as in GameplaySettings::allProjectiles).
//
// Fields set in data: `projectile` (required), `rb`, `containerModel` (the crate look),
// `projectileModel` (the projectile look shown while it flies onto the pile), `changeParticle`
// (may be absent), `PoolType` (the crate's pool, a path loaded on first use: the pool's template
// is this crate), `PoolMember`. `leaveIt` is run-time state: set when the crate stays on the shown
// pile.
//   Awake       hides `projectileModel`; remembers the object's rest scale
//   ChangeModel hides `containerModel`, shows `projectileModel`, plays `changeParticle`
//   Restart     shows `containerModel`, hides `projectileModel`, leaveIt = false, switches the
//               physics back on (collision detection of `rb`, the colliders) and puts the object
//               on GameplaySettings::ContainerLayer; it also gives back the rest scale, so a crate
//               that shrank away on its flight lies full-sized when its pool hands it out again
//   TakeOut     the store's step when it takes the crate: collision detection of `rb` off, and
//               the crate's colliders and body disabled, so no later pick-up query finds it and
//               it rides the pile without physics; IsStored() until the next Restart
//   ReturnToPool Despawn through the facade's pool hub with `PoolType` and `PoolMember`
//   Recycle     ReturnToPool, then Restart (a crate whose flight or hand-out is over)
// Frame-loop thread only.

#include "ammo/LazyPoolType.h"

#include "core/SmartScript.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

namespace Quarn {
class PoolMember;
}

class ProjectileContainer : public Quarn::Core::SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;

  void ChangeModel();
  void Restart();
  void TakeOut();
  // Hands the crate back to its pool through the facade's pool hub (a crate without a pool
  // member, or a scene without a hub, stays where it is).
  void ReturnToPool();
  // Back to its pool, restarted for its next life (ReturnToPool, then Restart).
  void Recycle() {
    ReturnToPool();
    Restart();
  }
  bool IsStored() const { return _stored; }

  // The kind this crate holds (null when the template did not load).
  const Engine::ObjectTemplate* Projectile() const { return projectile.Get(); }
  Engine::Rigidbody* RB() const { return rb.Get(); }
  const Quarn::PoolTypeRef& PoolType() const { return _poolType.Get(); }
  Quarn::PoolMember* PoolMember() const;
  const glm::vec3& RestScale() const { return _restScale; }

  Engine::AssetRef<Engine::ObjectTemplate> projectile;
  Engine::Ref<Engine::Rigidbody> rb;
  Engine::Ref<Engine::GameObject> containerModel;
  Engine::Ref<Engine::GameObject> projectileModel;
  Engine::Ref<Engine::ParticleSystem> changeParticle;
  bool leaveIt = false;

  // For crates made in code.
  void SetPoolType(std::string path) { _poolType.SetPath(std::move(path)); }
  void SetPoolMember(Quarn::PoolMember* member);

private:
  void SetPhysics(bool on);

  LazyPoolType _poolType;
  Engine::Ref<Quarn::PoolMember> _poolMember;
  glm::vec3 _restScale{1.0f};
  bool _stored = false;
};
