/*
 * Keeps a rigid body's settings in the component and passes each change on to the physics world
 * while a body exists. Setters store the value first and then forward it through World(), so a
 * later Desc() carries it too. Velocities, forces and torques have no copy here: without a body
 * the getters return zero and the other calls do nothing. OnEnable attaches the component to the
 * scene's PhysicsScene and OnDisable detaches it.
 */
#include "engine/physics/Rigidbody.h"

#include <cassert>

#include "engine/physics/PhysicsScene.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

// Null while there is no body or the scene has no PhysicsScene; callers take null as nothing to
// forward to.
PhysicsWorld* Rigidbody::World() const {
  if (_body.IsNull()) return nullptr;
  auto* scene = GetScene().FindService<PhysicsScene>();
  return scene ? &scene->World() : nullptr;
}

// Reads the fields and the transform as they stand at the call. Shapes are not filled in here.
BodyDesc Rigidbody::Desc() const {
  BodyDesc d;
  d.kind = _isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
  d.position = GetTransform().Position();
  d.rotation = GetTransform().Rotation();
  d.layer = GetGameObject().Layer();
  d.mass = _mass;
  d.drag = _drag;
  d.angularDrag = _angularDrag;
  d.useGravity = _useGravity;
  d.detectCollisions = _detectCollisions;
  d.freeze = _freeze;
  return d;
}

void Rigidbody::SetMass(float mass) {
  assert(mass > 0 && "Rigidbody::SetMass: the mass must be above 0");
  _mass = mass;
  if (auto* w = World()) w->SetMass(_body, mass);
}
void Rigidbody::SetDrag(float drag) {
  _drag = drag;
  if (auto* w = World()) w->SetDrag(_body, drag);
}
void Rigidbody::SetAngularDrag(float angularDrag) {
  _angularDrag = angularDrag;
  if (auto* w = World()) w->SetAngularDrag(_body, angularDrag);
}
void Rigidbody::SetUseGravity(bool on) {
  _useGravity = on;
  if (auto* w = World()) w->SetUseGravity(_body, on);
}
// Uses the same mapping as Desc, so a live body and one created later get the same kind.
void Rigidbody::SetIsKinematic(bool on) {
  _isKinematic = on;
  if (auto* w = World()) w->SetKind(_body, on ? BodyKind::Kinematic : BodyKind::Dynamic);
}
void Rigidbody::SetDetectCollisions(bool on) {
  _detectCollisions = on;
  if (auto* w = World()) w->SetDetectCollisions(_body, on);
}
void Rigidbody::SetConstraints(const BodyFreeze& freeze) {
  _freeze = freeze;
  if (auto* w = World()) w->SetFreeze(_body, freeze);
}

glm::vec3 Rigidbody::Velocity() const {
  auto* w = World();
  return w ? w->Velocity(_body) : glm::vec3(0.0f);
}
void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (auto* w = World()) w->SetVelocity(_body, velocity);
}
glm::vec3 Rigidbody::AngularVelocity() const {
  auto* w = World();
  return w ? w->AngularVelocity(_body) : glm::vec3(0.0f);
}
void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
  if (auto* w = World()) w->SetAngularVelocity(_body, angularVelocity);
}
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (auto* w = World()) w->AddForce(_body, force, mode);
}
void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (auto* w = World()) w->AddTorque(_body, torque, mode);
}
void Rigidbody::AddExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (auto* w = World()) w->AddExplosionForce(_body, force, centre, radius, upwardsModifier, mode);
}

void Rigidbody::VisitFields(FieldVisitor& visitor) {
  // The check below runs after the visit, so it sees a value the visitor has just written. In the
  // form !(_mass > 0) it also refuses NaN, which _mass <= 0 would let through.
  visitor.Field("mass", _mass);
  // Bullet takes a mass of 0 for a static body, and a negative one makes no sense at all.
  if (!(_mass > 0)) visitor.Reject("mass", "a mass above 0");
  visitor.Field("drag", _drag);
  visitor.Field("angularDrag", _angularDrag);
  visitor.Field("useGravity", _useGravity);
  visitor.Field("isKinematic", _isKinematic);
  visitor.Field("detectCollisions", _detectCollisions);
  // The axes go through local bools and are put back after the visit: a visitor that only reads
  // leaves _freeze as it was, and one that sets freezeRotationY alone changes just rotation.y.
  bool fp[3] = {_freeze.position.x, _freeze.position.y, _freeze.position.z};
  bool fr[3] = {_freeze.rotation.x, _freeze.rotation.y, _freeze.rotation.z};
  visitor.Field("freezePositionX", fp[0]);
  visitor.Field("freezePositionY", fp[1]);
  visitor.Field("freezePositionZ", fp[2]);
  visitor.Field("freezeRotationX", fr[0]);
  visitor.Field("freezeRotationY", fr[1]);
  visitor.Field("freezeRotationZ", fr[2]);
  _freeze.position = glm::bvec3(fp[0], fp[1], fp[2]);
  _freeze.rotation = glm::bvec3(fr[0], fr[1], fr[2]);
}

void Rigidbody::OnEnable() { GetScene().Service<PhysicsScene>().Attach(*this); }

void Rigidbody::OnDisable() {
  if (auto* scene = GetScene().FindService<PhysicsScene>()) scene->Detach(*this);
}

} // namespace Engine
