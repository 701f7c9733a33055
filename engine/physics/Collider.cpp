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
    if (auto* body = t->GetGameObject().GetComponent<Rigidbody>(); body && body->_body == _body) return body;
  }
  return nullptr;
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
  shape.radius *= std::max(scale.x, scale.z);
  shape.height *= scale.y;
}

} // namespace Engine
