/*
 * Connects colliders to the scene's PhysicsScene and finds nearest points from the transform
 * alone. Enabling attaches a collider and disabling detaches it; setters go through Changed, which
 * does both in turn so that new values reach the physics. A shape is described in two steps:
 * LocalShape gives it unscaled, then ApplyScale scales its lengths but leaves its centre to the
 * caller.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

void Collider::SetIsTrigger(bool on) {
  if (_isTrigger == on) return;
  _isTrigger = on;
  Changed();
}

void Collider::SetCentre(const glm::vec3& centre) {
  _centre = centre;
  Changed();
}

Rigidbody* Collider::AttachedRigidbody() const {
  auto* scene = GetScene().FindService<PhysicsScene>();
  if (!scene || _body.IsNull()) return nullptr;
  for (Transform* t = &GetTransform(); t; t = t->Parent()) {
    // Matching on the body id passes over a Rigidbody on the way up that holds a different body.
    if (auto* body = t->GetGameObject().GetComponent<Rigidbody>(); body && body->_body == _body) return body;
  }
  return nullptr;
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
  const Transform& self = GetTransform();
  const glm::vec3 scale = glm::abs(self.LossyScale());
  ShapeDesc shape = LocalShape();
  ApplyScale(shape, scale);
  const glm::quat rotation = self.Rotation();
  const glm::vec3 centre = self.Position() + rotation * (shape.centre * scale);
  // Undoing the rotation puts the shape upright around the origin, so the cases below can work
  // along plain axes.
  const glm::vec3 local = glm::inverse(rotation) * (point - centre);
  // Nearest point of a ball of `radius` around `core` (a point of the shape's inner skeleton).
  auto onBall = [&](const glm::vec3& core, float radius) {
    const glm::vec3 away = local - core;
    const float distance = glm::length(away);
    // Returning early for inside points also keeps a zero distance out of the division below.
    if (distance <= radius) return point;
    // Shortens the offset to the radius: at distance 5 from a ball of radius 2 it is scaled by
    // 0.4.
    return centre + rotation * (core + away * (radius / distance));
  };
  switch (shape.type) {
  case ShapeType::Sphere:
    return onBall(glm::vec3(0.0f), shape.radius);
  case ShapeType::Box: {
    const glm::vec3 half = shape.size * 0.5f;
    // Clamping leaves inside points alone; with half extents of 1, (3, 0.2, 0) becomes (1, 0.2,
    // 0).
    return centre + rotation * glm::clamp(local, -half, half);
  }
  case ShapeType::Capsule: {
    // Half the length of the line between the cap centres: height 2 and radius 0.5 give 0.5. A
    // capsule no taller than its diameter gives 0 and acts as a sphere.
    const float reach = std::max(0.0f, shape.height * 0.5f - shape.radius);
    return onBall(glm::vec3(0.0f, std::clamp(local.y, -reach, reach), 0.0f), shape.radius);
  }
  }
  return point;
}

void Collider::VisitFields(FieldVisitor& visitor) {
  visitor.Field("isTrigger", _isTrigger);
  visitor.Field("centre", _centre);
}

void Collider::OnEnable() { GetScene().Service<PhysicsScene>().Attach(*this); }

void Collider::OnDisable() {
  if (auto* scene = GetScene().FindService<PhysicsScene>()) scene->Detach(*this);
}

void Collider::Changed() {
  // Nothing to re-send without a body; OnEnable attaches with the fields as they are then.
  if (_body.IsNull()) return;
  PhysicsScene& scene = GetScene().Service<PhysicsScene>();
  scene.Detach(*this);
  scene.Attach(*this);
}

// --- shapes -------------------------------------------------------------------------------------

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  Changed();
}

void SphereCollider::VisitFields(FieldVisitor& visitor) {
  Collider::VisitFields(visitor);
  visitor.Field("radius", _radius);
}

ShapeDesc SphereCollider::LocalShape() const { return ShapeDesc::Sphere(_radius, Centre()); }

void SphereCollider::ApplyScale(ShapeDesc& shape, glm::vec3 scale) const {
  // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1, 3,
  // 2) becomes 1.5.
  shape.radius *= std::max(scale.x, std::max(scale.y, scale.z));
}

void BoxCollider::SetSize(const glm::vec3& size) {
  _size = size;
  Changed();
}

void BoxCollider::VisitFields(FieldVisitor& visitor) {
  Collider::VisitFields(visitor);
  visitor.Field("size", _size);
}

ShapeDesc BoxCollider::LocalShape() const { return ShapeDesc::Box(_size, Centre()); }

void BoxCollider::ApplyScale(ShapeDesc& shape, glm::vec3 scale) const { shape.size *= scale; }

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  Changed();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  Changed();
}

void CapsuleCollider::VisitFields(FieldVisitor& visitor) {
  Collider::VisitFields(visitor);
  visitor.Field("radius", _radius);
  visitor.Field("height", _height);
}

ShapeDesc CapsuleCollider::LocalShape() const { return ShapeDesc::Capsule(_radius, _height, Centre()); }

void CapsuleCollider::ApplyScale(ShapeDesc& shape, glm::vec3 scale) const {
  // The radius follows the larger of X and Z, the height Y alone: at scale (2, 3, 1), radius 0.5
  // and height 2 become 1 and 6.
  shape.radius *= std::max(scale.x, scale.z);
  shape.height *= scale.y;
}

} // namespace Engine
