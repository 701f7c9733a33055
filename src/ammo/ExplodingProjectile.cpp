/*
 * Turns a contact or the end of the homing path into an area explosion. Both ways lead to the
 * virtual Explode(), so an override such as the freezing charge's applies to either. The overlap
 * buffer belongs to the projectile and is reused from one explosion to the next.
 */
#include "ammo/ExplodingProjectile.h"

#include "combat/Health.h"

#include "core/GameplaySettings.h"

#include "engine/physics/Physics.h"
#include "engine/scene/FieldVisitor.h"

void ExplodingProjectile::VisitFields(Engine::FieldVisitor& v) {
  HomingProjectile::VisitFields(v);
  v.Field("flyDuration", flyDuration);
  v.Field("explosionFeedback", explosionFeedback);
}

void ExplodingProjectile::Hit(Engine::Transform&, Engine::Transform&) { Explode(); }

void ExplodingProjectile::Explode() {
  ++_explosions;
  const ProjectileStats* stats = GetProjectileStat();
  const auto* settings = Quarn::Core::GameplaySettings::Instance();
  const Engine::LayerMask enemies = settings ? settings->EnemyLayer : Engine::LayerMask();
  const glm::vec3 centre = GetTransform().Position();
  // Without stats the query still runs, with radius 0.
  const float radius = stats ? stats->Radius : 0.0f;
  int found = Engine::Physics::OverlapSphere(centre, radius, _touched, enemies);
  // A full buffer may have dropped some: grow it (it stays grown for later explosions) and ask again.
  while (found == static_cast<int>(_touched.size())) {
    _touched.resize(_touched.size() * 2);
    found = Engine::Physics::OverlapSphere(centre, radius, _touched, enemies);
  }
  for (int i = 0; i < found; ++i) {
    Engine::Collider* collider = _touched[static_cast<std::size_t>(i)].Get();
    if (!collider) continue;
    if (auto* health = collider->GetGameObject().GetComponent<Quarn::Gameplay::Health>()) DamageHealth(*health, true);
  }
  // The buffer outlives the explosion, so its references are dropped here.
  for (auto& touched : _touched) touched.Reset();
  if (auto* feedback = explosionFeedback.Get()) feedback->Play(&GetTransform());
}

void GrenadeProjectile::VisitFields(Engine::FieldVisitor& v) {
  ExplodingProjectile::VisitFields(v);
  v.Field("model", model);
}

void GrenadeProjectile::BeforeThrow() {
  if (auto* shown = model.Get()) shown->SetActive(true);
}

// Retires last, so damage and feedback are handled while the object is still active.
void FreezeProjectile::Explode() {
  ExplodingProjectile::Explode();
  Retire();
}
