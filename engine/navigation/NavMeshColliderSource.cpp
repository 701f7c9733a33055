/*
 * Turns a scene's colliders into oriented boxes for a navigation mesh builder. AddTo walks the
 * colliders, filters them through Accepts, measures the rest with LocalBox and gives the builder a
 * world-space centre, half extents and rotation for each. Nothing is kept between calls.
 */
#include "engine/navigation/NavMeshColliderSource.h"

#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

#include <glm/common.hpp>

#include <algorithm>

namespace Engine {

namespace {

// The collider's box in its object's own space, before scale: centre and full size.
void LocalBox(const Collider& collider, glm::vec3& centre, glm::vec3& size) {
  centre = collider.Centre();
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    size = box->Size();
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    size = glm::vec3(2.0f * sphere->Radius());
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    const float diameter = 2.0f * capsule->Radius();
    // A capsule is at least as tall as it is wide: radius 0.5 with height 0.6 gives a 1 x 1 x 1
    // box.
    size = glm::vec3(diameter, std::max(capsule->Height(), diameter), diameter);
  } else {
    // A collider of another type gets zero size, which AddTo skips.
    size = glm::vec3(0.0f);
  }
}

} // namespace

bool NavMeshColliderSource::Accepts(const Collider& collider, LayerMask mask) {
  if (!collider.IsActiveAndEnabled() || collider.IsDestroyPending() || collider.IsTrigger()) return false;
  if (!mask.Contains(collider.GetGameObject().Layer())) return false;
  const Rigidbody* body = collider.AttachedRigidbody();
  return !body || body->IsKinematic();
}

int NavMeshColliderSource::AddTo(NavMeshBuilder& builder, const Scene& scene, LayerMask mask) {
  int added = 0;
  for (Collider* collider : scene.FindAll<Collider>()) {
    if (!Accepts(*collider, mask)) continue;
    glm::vec3 centre, size;
    LocalBox(*collider, centre, size);
    if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) continue;
    const Transform& transform = collider->GetTransform();
    // The centre takes the full transform, the size only the scale. The absolute value keeps
    // mirrored objects positive: size 2 at scale -3 gives a half extent of 3.
    builder.AddGroundBox(
        NavBox{transform.TransformPoint(centre), glm::abs(size * transform.LossyScale()) * 0.5f, transform.Rotation()});
    ++added;
  }
  return added;
}

} // namespace Engine
