#include "ammo/PierceProjectile.h"

#include "combat/Health.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

void PierceProjectile::VisitFields(Engine::FieldVisitor& v) {
  Projectile::VisitFields(v);
  v.Field("pierceCounts", pierceCounts);
  v.Field("counter", counter);
}

void PierceProjectile::Hit(Engine::Transform& other, Engine::Transform&) {
  // A bullet already on its way out ignores the other contacts of the same step.
  if (GetGameObject().IsDestroyPending()) return;
  if (auto* health = HealthOf(other)) {
    DamageHealth(*health, true);
    ++counter;
    if (counter < pierceCounts) return;
  }
  Engine::Destroy(GetGameObject());
}
