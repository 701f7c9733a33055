/*
 * Reads the blast's settings from data and, when played, gathers the colliders in a sphere into a
 * reused buffer and hands the filled part to HurtTouched, which deals the damage.
 */
#include "enemies/FeedbackOverlapDamage.h"

#include "enemies/HurtTouched.h"

#include "engine/physics/Physics.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

#include <span>

void FeedbackOverlapDamage::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("damage", damage);
  if (!(damage >= 0)) v.Reject("damage", "damage of 0 or more");
  v.Field("radius", radius);
  if (radius < 0) v.Reject("radius", "a radius of 0 or more");
  v.Field("layerMaskToDamage", layerMaskToDamage);
}

void FeedbackOverlapDamage::Play() {
  if (!(damage > 0)) return; // a Health refuses it
  Engine::Transform* owner = OwnerTransform();
  const glm::vec3 centre = owner ? owner->Position() : Position;
  if (_hits.size() != kCapacity) _hits.resize(kCapacity);
  const int found = Engine::Physics::OverlapSphere(centre, radius, std::span(_hits), layerMaskToDamage);
  // Only the first `found` slots are this query's results, so the span is cut there; the null
  // means no collider is skipped.
  HurtTouched(std::span(_hits.data(), static_cast<std::size_t>(found)), nullptr,
              owner ? &owner->GetGameObject() : nullptr, damage);
}
