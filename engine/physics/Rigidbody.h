#pragma once
// A rigid body component: makes the colliders on its object and below it one moving body.
// Dynamic bodies write their pose to the transform after each physics step; kinematic ones are
// moved from the transform before it. Moving a dynamic body's transform by hand teleports it.
// Settings made before the body exists (before OnEnable) are kept and applied then.

#include <glm/vec3.hpp>

#include "engine/physics/BodyDesc.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"

namespace Engine {

class PhysicsWorld;

class Rigidbody final : public Component {
public:
  float Mass() const { return _mass; }
  void SetMass(float mass);
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float angularDrag);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool on);
  bool IsKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool on);
  bool DetectCollisions() const { return _detectCollisions; }
  void SetDetectCollisions(bool on);
  const BodyFreeze& Constraints() const { return _freeze; }
  void SetConstraints(const BodyFreeze& freeze);

  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& angularVelocity);
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void VisitFields(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsScene;
  friend class Collider;
  PhysicsWorld* World() const;
  BodyDesc Desc() const;

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  bool _detectCollisions = true;
  BodyFreeze _freeze;
  BodyId _body;
};

} // namespace Engine
