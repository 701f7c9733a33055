/*
 * Reads and changes how single bodies move: kind, pose, mass, gravity, velocities and pushes. An
 * id that Get cannot resolve makes a getter return a neutral default and a setter do nothing.
 * Changes to kind, layer or collision detection go through Rebuild and changes to mass, gravity or
 * freeze through ApplyMotionSettings, both after the new value is stored in the body's record.
 * Velocities and pushes act on dynamic bodies only and wake them.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <cmath>

namespace Engine {

using namespace PhysicsDetail;

// An unknown id reads as Static, just like a real static body, so the result cannot tell whether
// the body exists.
BodyKind PhysicsWorld::Kind(BodyId id) const {
  const Impl::Body* b = _impl->Get(id);
  return b ? b->kind : BodyKind::Static;
}

void PhysicsWorld::SetKind(BodyId id, BodyKind kind) {
  Impl::Body* b = _impl->Get(id);
  if (!b || b->kind == kind) return;
  assert((kind != BodyKind::Dynamic || b->mass > 0) && "PhysicsWorld::SetKind: a dynamic body needs a positive mass");
  // Keeps dynamicCount in step by counting the old kind out and the new one in: Dynamic to Static
  // takes one off, Kinematic to Static changes nothing.
  if (b->kind == BodyKind::Dynamic) --_impl->dynamicCount;
  if (kind == BodyKind::Dynamic) ++_impl->dynamicCount;
  b->kind = kind;
  _impl->Rebuild(*b);
}

int PhysicsWorld::Layer(BodyId id) const {
  const Impl::Body* b = _impl->Get(id);
  return b ? b->layer : 0;
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
  // The layer becomes one bit of a 32-bit group that query masks are tested against, hence the
  // limit.
  assert(layer >= 0 && layer < kLayerCount && "PhysicsWorld::SetLayer: layer must be 0..31");
  Impl::Body* b = _impl->Get(id);
  if (!b || b->layer == layer) return;
  b->layer = layer;
  _impl->Rebuild(*b);
}

bool PhysicsWorld::DetectCollisions(BodyId id) const {
  const Impl::Body* b = _impl->Get(id);
  return b && b->detectCollisions;
}

void PhysicsWorld::SetDetectCollisions(BodyId id, bool on) {
  Impl::Body* b = _impl->Get(id);
  if (!b || b->detectCollisions == on) return;
  b->detectCollisions = on;
  _impl->Rebuild(*b);
}

void PhysicsWorld::SetPose(BodyId id, glm::vec3 position, glm::quat rotation) {
  Impl::Body* b = _impl->Get(id);
  if (!b) return;
  btTransform pose = ToBt(position, rotation);
  btRigidBody& rb = *b->primary;
  rb.setWorldTransform(pose);
  // Kinematic bodies keep the previous pose as the interpolation pose: the next step derives
  // their velocity from the difference.
  if (b->kind != BodyKind::Kinematic) rb.setInterpolationWorldTransform(pose);
  // Bullet does not integrate a sleeping body, so one teleported into the air would hang there
  // unless woken.
  if (b->kind == BodyKind::Dynamic) rb.activate(true);
  if (b->follower) {
    b->follower->setWorldTransform(pose);
    b->follower->setInterpolationWorldTransform(pose);
  }
  // Only marked here. FlushAabbs refreshes the box before a query needs it, so several moves in
  // between cost one update.
  _impl->MarkAabbStale(*b);
}

BodyPose PhysicsWorld::Pose(BodyId id) const {
  const Impl::Body* b = _impl->Get(id);
  if (!b) return {};
  const btTransform& t = b->primary->getWorldTransform();
  return BodyPose{ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

float PhysicsWorld::Mass(BodyId id) const {
  const Impl::Body* b = _impl->Get(id);
  return b ? b->mass : 0.0f;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  assert(mass > 0 && "PhysicsWorld::SetMass: mass must be positive");
  Impl::Body* b = _impl->Get(id);
  if (!b) return;
  // Stored for every kind, so that a later SetKind to Dynamic finds a positive mass.
  b->mass = mass;
  _impl->ApplyMotionSettings(*b);
}

void PhysicsWorld::SetDrag(BodyId id, float drag) {
  // Only the record changes; nothing is passed to Bullet here. A negative drag such as -0.5 is
  // kept as 0.
  if (Impl::Body* b = _impl->Get(id)) b->drag = std::max(0.0f, drag);
}

void PhysicsWorld::SetAngularDrag(BodyId id, float angularDrag) {
  if (Impl::Body* b = _impl->Get(id)) b->angularDrag = std::max(0.0f, angularDrag);
}

bool PhysicsWorld::UseGravity(BodyId id) const {
  const Impl::Body* b = _impl->Get(id);
  return b && b->useGravity;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool on) {
  Impl::Body* b = _impl->Get(id);
  if (!b) return;
  b->useGravity = on;
  _impl->ApplyMotionSettings(*b);
  // A sleeping body would not react to the new setting until something else woke it.
  if (b->kind == BodyKind::Dynamic) b->primary->activate(true);
}

BodyFreeze PhysicsWorld::Freeze(BodyId id) const {
  const Impl::Body* b = _impl->Get(id);
  return b ? b->freeze : BodyFreeze{};
}

void PhysicsWorld::SetFreeze(BodyId id, BodyFreeze freeze) {
  Impl::Body* b = _impl->Get(id);
  if (!b) return;
  b->freeze = freeze;
  _impl->ApplyMotionSettings(*b);
  if (b->kind != BodyKind::Dynamic) return;
  btRigidBody& rb = *b->primary;
  // The freeze also has to act on motion the body already has, so both velocities are scaled by
  // the same factors that SetVelocity and SetAngularVelocity use.
  rb.setLinearVelocity(rb.getLinearVelocity() * Unlocked(freeze.position));
  rb.setAngularVelocity(rb.getAngularVelocity() * Unlocked(freeze.rotation));
}

glm::vec3 PhysicsWorld::Velocity(BodyId id) const {
  const Impl::Body* b = _impl->Get(id);
  return b ? ToGlm(b->primary->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetVelocity(BodyId id, glm::vec3 velocity) {
  Impl::Body* b = _impl->Get(id);
  if (!b || b->kind != BodyKind::Dynamic) return;
  b->primary->setLinearVelocity(ToBt(velocity) * Unlocked(b->freeze.position));
  b->primary->activate(true);
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
  const Impl::Body* b = _impl->Get(id);
  return b ? ToGlm(b->primary->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 angularVelocity) {
  Impl::Body* b = _impl->Get(id);
  if (!b || b->kind != BodyKind::Dynamic) return;
  b->primary->setAngularVelocity(ToBt(angularVelocity) * Unlocked(b->freeze.rotation));
  b->primary->activate(true);
}

// Force and Acceleration build up in Bullet until the next step; Impulse and VelocityChange alter
// the velocity at once. With a value of 10 and a mass of 2, Force accelerates by 5 and
// Acceleration by 10, while Impulse adds 5 to the speed and VelocityChange adds 10.
void PhysicsWorld::AddForce(BodyId id, glm::vec3 force, ForceMode mode) {
  Impl::Body* b = _impl->Get(id);
  if (!b || b->kind != BodyKind::Dynamic) return;
  btRigidBody& rb = *b->primary;
  btVector3 f = ToBt(force);
  switch (mode) {
  case ForceMode::Force:
    rb.applyCentralForce(f);
    break;
  case ForceMode::Acceleration:
    // Bullet divides by the mass later, so multiplying by it here cancels it out.
    rb.applyCentralForce(f * b->mass);
    break;
  case ForceMode::Impulse:
    rb.applyCentralImpulse(f);
    break;
  case ForceMode::VelocityChange:
    // Bullet's force and impulse calls apply the linear factor themselves, but setLinearVelocity
    // does not, so it is applied by hand to respect frozen axes.
    rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor());
    break;
  }
  rb.activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, glm::vec3 torque, ForceMode mode) {
  Impl::Body* b = _impl->Get(id);
  if (!b || b->kind != BodyKind::Dynamic) return;
  btRigidBody& rb = *b->primary;
  btVector3 t = ToBt(torque);
  switch (mode) {
  case ForceMode::Force:
    rb.applyTorque(t);
    break;
  // Applied at the next step, where the step length is known, as a change of angular velocity.
  case ForceMode::Acceleration:
    // Summed, so several calls before the step add up.
    b->pendingAngularAcceleration += torque;
    break;
  case ForceMode::Impulse:
    rb.applyTorqueImpulse(t);
    break;
  case ForceMode::VelocityChange:
    rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
    break;
  }
  rb.activate(true);
}

void PhysicsWorld::AddExplosionForce(BodyId id, float force, glm::vec3 centre, float radius, float upwardsModifier,
                                     ForceMode mode) {
  Impl::Body* b = _impl->Get(id);
  if (!b || b->kind != BodyKind::Dynamic) return;
  glm::vec3 position = ToGlm(b->primary->getWorldTransform().getOrigin());
  float distance = glm::length(position - centre);
  // A radius of zero or less means no range limit and no falloff.
  if (radius > 0.0f && distance > radius) return;
  // Falls off linearly: force 100, radius 10 and distance 4 give 60, and the edge gives 0.
  float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
  // The modifier lowers the centre for the direction only; distance and strength use the real one.
  // A body 3 to the side with a modifier of 4 is pushed along (0.6, 0.8, 0).
  glm::vec3 away = position - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
  float length = glm::length(away);
  // A body right on the lowered centre has no direction to normalise, so it goes straight up.
  glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(id, direction * strength, mode);
}

} // namespace Engine
