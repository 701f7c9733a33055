#pragma once
// Collider components: a sphere, box or capsule on a scene object. A collider belongs to the
// nearest enabled Rigidbody on its object or above it (several colliders under one rigid body
// make a compound); without one it is static and follows its transform each physics step.
// Sizes are scaled by the object's world scale when the collider is enabled or changed.
// Enabled state is the component's: a disabled collider takes no part in contacts or queries.
// Contacts are delivered in the fixed step to every component on the collider's object, and on
// the rigid body's object when that is another one.

#include <glm/vec3.hpp>

#include "engine/physics/BodyDesc.h"
#include "engine/physics/BodyId.h"
#include "engine/scene/Component.h"

namespace Engine {

class Rigidbody;
class PhysicsScene;

class Collider : public Component {
public:
  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool on);
  const glm::vec3& Centre() const { return _centre; }
  void SetCentre(const glm::vec3& centre);
  // The rigid body this collider moves with, or null for a static collider.
  Rigidbody* AttachedRigidbody() const;
  // The point of the shape (placed and scaled by its object's transform, as the physics has it)
  // nearest to `point`, in world space; `point` itself when it lies inside. Reads the transform,
  // not the physics, so it answers for disabled colliders too.
  glm::vec3 ClosestPoint(const glm::vec3& point) const;

  void VisitFields(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;

protected:
  // The shape in the collider's own space, before the object's scale.
  virtual ShapeDesc LocalShape() const = 0;
  // Scales a LocalShape by the object's world scale (absolute values).
  virtual void ApplyScale(ShapeDesc& shape, glm::vec3 scale) const = 0;
  // Re-sends the shape after a change of a field.
  void Changed();

private:
  friend class PhysicsScene;
  bool _isTrigger = false;
  glm::vec3 _centre{0.0f};
  BodyId _body;
  int _shape = -1;
};

class SphereCollider final : public Collider {
public:
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  void VisitFields(FieldVisitor& visitor) override;

protected:
  ShapeDesc LocalShape() const override;
  void ApplyScale(ShapeDesc& shape, glm::vec3 scale) const override;

private:
  float _radius = 0.5f;
};

class BoxCollider final : public Collider {
public:
  const glm::vec3& Size() const { return _size; }
  void SetSize(const glm::vec3& size);
  void VisitFields(FieldVisitor& visitor) override;

protected:
  ShapeDesc LocalShape() const override;
  void ApplyScale(ShapeDesc& shape, glm::vec3 scale) const override;

private:
  glm::vec3 _size{1.0f};
};

// Upright along the object's Y axis; height counts the caps.
class CapsuleCollider final : public Collider {
public:
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  void VisitFields(FieldVisitor& visitor) override;

protected:
  ShapeDesc LocalShape() const override;
  void ApplyScale(ShapeDesc& shape, glm::vec3 scale) const override;

private:
  float _radius = 0.5f;
  float _height = 2.0f;
};

} // namespace Engine
