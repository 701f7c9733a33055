/*
 * Switches a crate between lying in the world and being held in the store. TakeOut() ends its
 * physics, ChangeModel() swaps the closed container for the projectile model, and Restart() undoes
 * both for the next use. ReturnToPool() only despawns and resets nothing itself.
 */
#include "ammo/ProjectileContainer.h"

#include "core/CommonGameplayFacade.h"
#include "pools/PoolHub.h"
#include "pools/PoolMember.h"

#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"

void ProjectileContainer::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("projectile", projectile);
  v.Field("rb", rb);
  v.Field("containerModel", containerModel);
  v.Field("projectileModel", projectileModel);
  v.Field("changeParticle", changeParticle);
  // Only the path text is read here; the pool type itself is loaded later, on first use.
  v.Field("PoolType", _poolType.MutablePath());
  v.Field("PoolMember", _poolMember);
  v.Field("leaveIt", leaveIt);
  if (!projectile.IsSet()) v.Reject("projectile", "a projectile template");
}

Quarn::PoolMember* ProjectileContainer::PoolMember() const { return _poolMember.Get(); }

void ProjectileContainer::SetPoolMember(Quarn::PoolMember* member) {
  _poolMember = Engine::Ref<Quarn::PoolMember>(member);
}

void ProjectileContainer::Awake() {
  // Taken before any flight can change the scale, so Restart() has the original size to go back
  // to.
  _restScale = GetTransform().LocalScale();
  if (Engine::GameObject* model = projectileModel.Get()) model->SetActive(false);
}

void ProjectileContainer::ChangeModel() {
  if (Engine::GameObject* model = containerModel.Get()) model->SetActive(false);
  if (Engine::GameObject* model = projectileModel.Get()) model->SetActive(true);
  if (Engine::ParticleSystem* particle = changeParticle.Get()) particle->Play();
}

void ProjectileContainer::Restart() {
  if (Engine::GameObject* model = containerModel.Get()) model->SetActive(true);
  if (Engine::GameObject* model = projectileModel.Get()) model->SetActive(false);
  leaveIt = false;
  _stored = false;
  // Reverses TakeOut(): colliders and body are enabled again, then collision detection is switched
  // back on.
  SetPhysics(true);
  if (Engine::Rigidbody* body = rb.Get()) body->SetDetectCollisions(true);
  // Without game data the crate keeps its current layer, and the rest of the reset still happens.
  if (const Quarn::Core::GameplaySettings* settings = Quarn::Core::CommonGameplayFacade::_gameData())
    GetGameObject().SetLayer(settings->ContainerLayer);
  // The flight into the store may have shrunk the crate to 0, which would leave it invisible when
  // reused.
  GetTransform().SetLocalScale(_restScale);
}

void ProjectileContainer::TakeOut() {
  _stored = true;
  if (Engine::Rigidbody* body = rb.Get()) body->SetDetectCollisions(false);
  SetPhysics(false);
}

void ProjectileContainer::SetPhysics(bool on) {
  // Colliders on child objects are switched too, so no part of a stored crate can still be
  // touched.
  for (Engine::Collider* collider : GetGameObject().GetComponentsInChildren<Engine::Collider>(true))
    collider->SetEnabled(on);
  if (Engine::Rigidbody* body = rb.Get()) body->SetEnabled(on);
}

void ProjectileContainer::ReturnToPool() {
  Quarn::PoolHub* hub = Quarn::Core::CommonGameplayFacade::_poolHub();
  Quarn::PoolMember* member = PoolMember();
  // Needs both the hub and the member; if either is absent the crate stays as it is.
  if (hub && member) hub->Despawn(PoolType(), *member);
}
