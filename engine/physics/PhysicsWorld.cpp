/*
 * Runs a Bullet world behind the PhysicsWorld interface, with all state held in one Impl. A step
 * first applies pending spin and drag to the dynamic bodies, lets Bullet advance once, brings
 * followers up to date and then gathers the contacts that callers read afterwards. The world works
 * on its own copy of the settings, so changes to layers, gravity or the triggers switch stay
 * within it. Debug lines pile up until the caller clears them.
 */
#include "engine/physics/PhysicsWorldImpl.h"

namespace Engine {

using namespace PhysicsDetail;

PhysicsWorld::Impl::Impl(const PhysicsSettings& s) : settings(s) {
  // Bullet consults this filter when a pair enters the cache, so it has to be in place before the
  // first body is added.
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  // Static bodies only change AABB when moved, and SetPose updates them then.
  world.setForceUpdateAllAabbs(false);
  world.setGravity(ToBt(settings.gravity));
}

// Bodies leave the Bullet world here because the members, the world among them, are destroyed only
// after this runs.
PhysicsWorld::Impl::~Impl() {
  for (Body& b : bodies) RemoveFromWorld(b);
}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : _impl(std::make_unique<Impl>(settings)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
  assert(dt > 0 && "PhysicsWorld::Step: dt must be positive");
  Impl& w = *_impl;
  for (Impl::Body& b : w.dynamicCount > 0 ? w.bodies : std::span<Impl::Body>()) {
    if (!b.alive || b.kind != BodyKind::Dynamic) continue;
    btRigidBody& rb = *b.primary;
    if (b.pendingAngularAcceleration != glm::vec3(0.0f)) {
      // The angular factor cancels the gain on locked axes. Clearing the request afterwards makes
      // it act for one step only, and this comes before the sleep check, so a sleeping body's
      // request is used up too.
      rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(b.pendingAngularAcceleration * dt) * rb.getAngularFactor());
      b.pendingAngularAcceleration = glm::vec3(0.0f);
    }
    if (!rb.isActive()) continue;
    // With drag 5 and dt 0.02 the body keeps 0.9 of its velocity. The clamp matters when drag * dt
    // exceeds 1: drag 70 would give -0.4 and reverse the motion, so the body stops instead.
    if (b.drag > 0) rb.setLinearVelocity(rb.getLinearVelocity() * std::max(0.0f, 1.0f - b.drag * dt));
    if (b.angularDrag > 0) rb.setAngularVelocity(rb.getAngularVelocity() * std::max(0.0f, 1.0f - b.angularDrag * dt));
  }
  w.FlushAabbs(true);
  // One internal step of exactly dt: the caller owns the fixed-step accumulator.
  w.world.stepSimulation(dt, 0, dt);
  w.staticsMovedSinceStep = 0;
  // Followers are synced after the simulation because the primary has its new pose only then.
  for (Impl::Body& b : w.dynamicCount > 0 ? w.bodies : std::span<Impl::Body>()) {
    if (b.alive && b.kind == BodyKind::Dynamic && b.follower) w.SyncFollower(b);
  }
  w.CollectContacts();
}

// A view of the world's own list, not a copy, so read it before the next Step.
std::span<const ContactEvent> PhysicsWorld::Contacts() const { return _impl->events; }
glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(_impl->world.getGravity()); }

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  _impl->settings.gravity = gravity;
  _impl->world.setGravity(ToBt(gravity));
}

const PhysicsSettings& PhysicsWorld::Settings() const { return _impl->settings; }

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  Impl& w = *_impl;
  if (w.settings.LayersCollide(a, b) == collide) return;
  // The matrix changes before the rebuilds so that they see the new rule. Pairs already in
  // Bullet's cache are not filtered again by themselves, hence the rebuild of each body on either
  // layer.
  w.settings.SetLayersCollide(a, b, collide);
  for (Impl::Body& body : w.bodies) {
    if (body.alive && (body.layer == a || body.layer == b)) w.Rebuild(body);
  }
}

bool PhysicsWorld::QueriesHitTriggers() const { return _impl->settings.queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool on) { _impl->settings.queriesHitTriggers = on; }
bool PhysicsWorld::RecordDebugLines() const { return _impl->recordDebugLines; }

void PhysicsWorld::AddDebugLine(glm::vec3 from, glm::vec3 to, glm::vec4 color) {
  if (_impl->recordDebugLines) _impl->debugLines.push_back(DebugLine{from, to, color});
}

const std::vector<DebugLine>& PhysicsWorld::DebugLines() const { return _impl->debugLines; }
void PhysicsWorld::ClearDebugLines() { _impl->debugLines.clear(); }

void PhysicsWorld::AppendShapeOutlines(std::vector<DebugLine>& out) const {
  for (const Impl::Body& b : _impl->bodies) {
    if (!b.alive || !b.primary) continue;
    const btTransform& pose = b.primary->getWorldTransform();
    const glm::vec3 position = ToGlm(pose.getOrigin());
    const glm::quat rotation = ToGlm(pose.getRotation());
    const glm::vec4 bodyColor = b.kind == BodyKind::Dynamic     ? OutlineColors::Dynamic
                                : b.kind == BodyKind::Kinematic ? OutlineColors::Kinematic
                                                                : OutlineColors::Static;
    for (const Impl::ShapeSlot& slot : b.shapes) {
      if (!slot.used || !slot.desc.enabled) continue;
      const ShapeDesc& d = slot.desc;
      // The shape's offset turns with the body: a body at (1, 0, 0) turned 90 degrees about Y puts
      // a shape centred at (0, 0, 2) at (3, 0, 0).
      const glm::vec3 centre = position + rotation * d.centre;
      const glm::quat turn = rotation * d.rotation;
      const glm::vec4 color = d.isTrigger ? OutlineColors::Trigger : bodyColor;
      switch (d.type) {
      case ShapeType::Sphere:
        WireShapes::Sphere(out, centre, turn, d.radius, color);
        break;
      case ShapeType::Box:
        WireShapes::Box(out, centre, turn, d.size, color);
        break;
      case ShapeType::Capsule:
        WireShapes::Capsule(out, centre, turn, d.radius, d.height, color);
        break;
      }
    }
  }
}

} // namespace Engine
