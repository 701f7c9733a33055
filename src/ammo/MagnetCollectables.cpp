/*
 * Steers the bodies touched by the overlap sensor straight at this object, frame by frame.
 */
#include "ammo/MagnetCollectables.h"

#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

void MagnetCollectables::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("overlap", overlap);
  v.Field("swallowForce", swallowForce);
}

void MagnetCollectables::Update() {
  const Quarn::Utilities::SexyOverlap* sensor = overlap.Get();
  if (!sensor) return;
  const glm::vec3 magnet = GetTransform().Position();
  for (const auto& touched : sensor->AllTouched()) {
    Engine::Collider* collider = touched.Get();
    Engine::Rigidbody* body = collider ? collider->AttachedRigidbody() : nullptr;
    if (!body) continue;
    const glm::vec3 towards = magnet - collider->GetTransform().Position();
    const float length = glm::length(towards);
    // The velocity is replaced, not added to, so the speed does not depend on distance: an offset
    // of (3, 0, 4) has length 5 and, with swallowForce 100, gives (60, 0, 80).
    if (length > 0) body->SetVelocity(towards / length * swallowForce);
  }
}
