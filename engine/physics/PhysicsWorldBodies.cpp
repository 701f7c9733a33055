/*
 * Turns body descriptions into Bullet objects and keeps the two in step as bodies and shapes are
 * added, changed and removed. The body table is the source: an edit that affects collision changes
 * a shape slot, then calls Rebuild, which takes the body out of the Bullet world, refills its
 * parts from the slots and adds it again. Destroying a body or removing a shape first drops its
 * contact pairs, so that CollectContacts has no exit to report for them.
 */
#include "engine/physics/PhysicsWorldImpl.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// `ref` names the body and slot the shape is made for.
std::unique_ptr<btConvexShape> MakeShape(const ShapeDesc& d, ShapeRef ref) {
  switch (d.type) {
  case ShapeType::Sphere:
    return std::make_unique<Queried<btSphereShape>>(d, ref, std::max(d.radius, kMinExtent));
  case ShapeType::Box: {
    btVector3 half = ToBt(glm::max(d.size * 0.5f, glm::vec3(kMinExtent)));
    auto box = std::make_unique<Queried<btBoxShape>>(d, ref, half);
    btScalar smallest = std::min(half.x(), std::min(half.y(), half.z()));
    // Bullet counts a box's margin inwards from its faces, so a margin thicker than a thin box
    // would turn its core inside out. The cap is half the smallest half extent: 0.0025 for half
    // extents (1, 0.005, 1).
    box->setMargin(std::min(box->getMargin(), smallest * btScalar(0.5)));
    return box;
  }
  case ShapeType::Capsule: {
    float radius = std::max(d.radius, kMinExtent);
    // Bullet measures a capsule between the centres of its end caps. Height 2 with radius 0.5
    // passes 1; a height below twice the radius passes 0, which leaves a sphere.
    return std::make_unique<Queried<btCapsuleShape>>(d, ref, radius, std::max(0.0f, d.height - 2.0f * radius));
  }
  }
  return nullptr;
}

} // namespace

// Reads the bounds from the shape the Bullet object still holds, so it must run before that shape
// is replaced or the body leaves the world.
void PhysicsWorld::Impl::WakeNeighbours(Body& b) {
  if (!b.inWorld || !b.primary) return;
  btVector3 lo, hi;
  b.primary->getCollisionShape()->getAabb(b.primary->getWorldTransform(), lo, hi);
  if (lo.x() > hi.x()) return; // no shapes
  struct Waker final : btBroadphaseAabbCallback {
    const btCollisionObject* self = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (object != self && !object->isStaticOrKinematicObject() && !object->isActive()) object->activate(true);
      return true;
    }
  } waker;
  waker.self = b.primary.get();
  // Resting bodies can sit slightly apart, so the bounds grow by 0.05 on each side: a top face at
  // 1.0 still finds a sleeper whose bounds start at 1.04.
  const btVector3 margin(0.05f, 0.05f, 0.05f);
  world.getBroadphase()->aabbTest(lo - margin, hi + margin, waker);
}

// Has to come before either object or its shape is freed, as the Bullet world holds raw pointers
// to them. On a body not yet added it does nothing.
void PhysicsWorld::Impl::RemoveFromWorld(Body& b) {
  if (!b.inWorld) return;
  if (b.follower) world.removeCollisionObject(b.follower.get());
  world.removeRigidBody(b.primary.get());
  b.inWorld = false;
}

// Compound children and part.children are filled in the same order, so a child index from a
// contact leads back to its slot: with slot 1 removed, slots 0 and 2 become children 0 and 1. The
// children point into the body's slot vector, so a change to that vector needs a new fill.
void PhysicsWorld::Impl::FillPart(Part& part, const Body& b, bool triggers) const {
  part.body = IdOf(b);
  part.compound = std::make_unique<btCompoundShape>();
  part.children.clear();
  for (std::size_t i = 0; i < b.shapes.size(); ++i) {
    const ShapeSlot& s = b.shapes[i];
    if (!s.used || !s.desc.enabled || s.desc.isTrigger != triggers) continue;
    part.compound->addChildShape(ToBt(s.desc.centre, s.desc.rotation), s.shape.get());
    part.children.push_back(Child{static_cast<int>(i), &s});
  }
  part.direct = part.children.size() == 1 && part.children[0].shape->desc.centre == glm::vec3(0.0f) &&
                part.children[0].shape->desc.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void PhysicsWorld::Impl::ApplyMotionSettings(Body& b) {
  btRigidBody& rb = *b.primary;
  if (b.kind == BodyKind::Dynamic) {
    btVector3 inertia(0, 0, 0);
    if (!b.primaryPart->children.empty()) b.primaryPart->Shape()->calculateLocalInertia(b.mass, inertia);
    // A body with no shapes still needs to turn; give it the inertia of a small ball.
    if (inertia.fuzzyZero()) inertia = btVector3(1, 1, 1) * (0.1f * b.mass);
    rb.setMassProps(b.mass, inertia);
    rb.setLinearFactor(Unlocked(b.freeze.position));
    rb.setAngularFactor(Unlocked(b.freeze.rotation));
    // The flag stops Bullet from putting the world's gravity back on the body when it is added or
    // the world's gravity changes.
    rb.setFlags(b.useGravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Comes after setMassProps because Bullet turns the acceleration into a force with the mass
    // set there.
    rb.setGravity(b.useGravity ? world.getGravity() : btVector3(0, 0, 0));
  } else {
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  }
  // setMassProps(0) marks the object static; a kinematic body must not be, or Bullet parks it.
  if (b.kind == BodyKind::Kinematic)
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
  rb.updateInertiaTensor();
}

// Bullet reads the shape, flags, mass and filter bits when a body is added, so they are changed
// while it is outside the world.
void PhysicsWorld::Impl::Rebuild(Body& b) {
  WakeNeighbours(b);
  RemoveFromWorld(b);
  btTransform pose = b.primary->getWorldTransform();
  bool hasSolid = false, hasTrigger = false;
  for (const ShapeSlot& s : b.shapes) {
    if (!s.used || !s.desc.enabled) continue;
    (s.desc.isTrigger ? hasTrigger : hasSolid) = true;
  }
  // Solid shapes claim the primary object. It takes the triggers when no solid shape is enabled;
  // with no enabled shape at all it holds an empty compound.
  bool primaryIsTrigger = !hasSolid && hasTrigger;
  FillPart(*b.primaryPart, b, primaryIsTrigger);
  b.primary->setCollisionShape(b.primaryPart->Shape());

  int flags =
      b.primary->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (b.kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (b.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (primaryIsTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.primary->setCollisionFlags(flags);
  ApplyMotionSettings(b);

  // One bit per layer: layer 3 gives group 8. A mask of 0 makes the filter refuse the body's pairs
  // while its layer bit stays in place.
  int group = static_cast<int>(1u << b.layer);
  int mask = b.detectCollisions ? static_cast<int>(settings.CollisionMask(b.layer)) : 0;
  world.addRigidBody(b.primary.get(), group, mask);
  // Triggers and kinematic bodies never sleep: a sleeping pair is not tested, and a trigger
  // would report a false exit.
  if (b.kind == BodyKind::Kinematic || primaryIsTrigger) {
    b.primary->forceActivationState(DISABLE_DEACTIVATION);
  } else if (b.kind == BodyKind::Dynamic) {
    // A body that was kinematic still has DISABLE_DEACTIVATION, which a plain activate cannot
    // replace; the activate call then restarts the sleep timer.
    b.primary->forceActivationState(ACTIVE_TAG);
    b.primary->activate(true);
  }

  if (hasSolid && hasTrigger) {
    if (!b.follower) {
      b.follower = std::make_unique<btCollisionObject>();
      b.followerPart = std::make_unique<Part>();
      // Both objects carry the same body index, which is how the filter knows not to pair them
      // with each other.
      b.follower->setUserIndex(static_cast<int>(IndexOf(b)));
      b.follower->setUserIndex2(kFollowerPart);
      b.follower->setUserPointer(b.followerPart.get());
    }
    FillPart(*b.followerPart, b, true);
    b.follower->setCollisionShape(b.followerPart->Shape());
    b.follower->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.follower->setWorldTransform(pose);
    b.follower->setInterpolationWorldTransform(pose);
    world.addCollisionObject(b.follower.get(), group, mask);
    b.follower->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b.follower.reset();
    b.followerPart.reset();
  }
  b.inWorld = true;
}

// Bullet does not tie the two objects together, so the follower's pose has to be copied after the
// primary has moved; the body is then queued for a bounds refresh.
void PhysicsWorld::Impl::SyncFollower(Body& b) {
  if (!b.follower) return;
  b.follower->setWorldTransform(b.primary->getWorldTransform());
  b.follower->setInterpolationWorldTransform(b.primary->getWorldTransform());
  MarkAabbStale(b);
}

// A key holds the body index in its upper 32 bits and the slot in the lower 32, so body 5, slot 2
// is 0x500000002. A negative slot matches every pair of the body. Pairs must be gone before an
// index is reused, or the new owner would inherit them.
void PhysicsWorld::Impl::DropPairs(std::uint32_t bodyIndex, int slot) {
  for (auto it = pairs.begin(); it != pairs.end();) {
    bool a = (it->first.a >> 32) == bodyIndex && (slot < 0 || std::uint32_t(it->first.a) == std::uint32_t(slot));
    bool b = (it->first.b >> 32) == bodyIndex && (slot < 0 || std::uint32_t(it->first.b) == std::uint32_t(slot));
    it = (a || b) ? pairs.erase(it) : std::next(it);
  }
}

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  assert(desc.layer >= 0 && desc.layer < kLayerCount && "PhysicsWorld::CreateBody: layer must be 0..31");
  assert((desc.kind != BodyKind::Dynamic || desc.mass > 0) &&
         "PhysicsWorld::CreateBody: a dynamic body needs a positive mass");
  Impl& w = *_impl;
  std::uint32_t index;
  if (!w.freeSlots.empty()) {
    index = w.freeSlots.back();
    w.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(w.bodies.size());
    w.bodies.emplace_back();
  }
  Impl::Body& b = w.bodies[index];
  b.alive = true;
  b.kind = desc.kind;
  b.layer = desc.layer;
  b.mass = desc.mass;
  b.drag = desc.drag;
  b.angularDrag = desc.angularDrag;
  b.useGravity = desc.useGravity;
  b.detectCollisions = desc.detectCollisions;
  b.freeze = desc.freeze;
  b.pendingAngularAcceleration = glm::vec3(0.0f);
  b.shapes.clear();
  const BodyId id{index + 1, b.generation};
  for (const ShapeDesc& s : desc.shapes) {
    const int slot = static_cast<int>(b.shapes.size());
    b.shapes.push_back(Impl::ShapeSlot{s, true, MakeShape(s, ShapeRef{id, slot, 0})});
  }

  b.aabbStale = false;
  b.primaryPart = std::make_unique<Impl::Part>();
  b.primaryPart->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.primaryPart->compound.get());
  b.primary = std::make_unique<btRigidBody>(info);
  b.primary->setUserIndex(static_cast<int>(index));
  b.primary->setUserIndex2(kPrimaryPart);
  b.primary->setUserPointer(b.primaryPart.get());
  b.primary->setDamping(0, 0);
  btTransform pose = ToBt(desc.position, desc.rotation);
  b.primary->setWorldTransform(pose);
  // Bullet works out a kinematic body's velocity from the difference between these two poses. With
  // this one left at the origin, a body created at x = 10 would seem to have covered 10 units in
  // its first step.
  b.primary->setInterpolationWorldTransform(pose);
  w.Rebuild(b);
  ++w.aliveCount;
  if (b.kind == BodyKind::Dynamic) ++w.dynamicCount;
  return w.IdOf(b);
}

bool PhysicsWorld::DestroyBody(BodyId id) {
  Impl& w = *_impl;
  Impl::Body* b = w.Find(id);
  if (!b) return false;
  w.DropPairs(w.IndexOf(*b), -1);
  w.WakeNeighbours(*b);
  w.RemoveFromWorld(*b);
  b->follower.reset();
  b->followerPart.reset();
  b->primary.reset();
  b->primaryPart.reset();
  b->shapes.clear();
  b->alive = false;
  // An id made before this no longer matches in Find, even once the slot holds a new body.
  ++b->generation;
  w.freeSlots.push_back(w.IndexOf(*b));
  --w.aliveCount;
  if (b->kind == BodyKind::Dynamic) --w.dynamicCount;
  return true;
}

bool PhysicsWorld::IsValid(BodyId id) const { return _impl->Find(id) != nullptr; }
std::size_t PhysicsWorld::BodyCount() const { return _impl->aliveCount; }

int PhysicsWorld::AddShape(BodyId id, const ShapeDesc& shape) {
  Impl::Body* b = _impl->Get(id);
  if (!b) return -1;
  std::size_t slot = 0;
  while (slot < b->shapes.size() && b->shapes[slot].used) ++slot;
  if (slot == b->shapes.size()) b->shapes.emplace_back();
  b->shapes[slot] = Impl::ShapeSlot{shape, true, MakeShape(shape, ShapeRef{id, static_cast<int>(slot), 0})};
  _impl->Rebuild(*b);
  return static_cast<int>(slot);
}

void PhysicsWorld::RemoveShape(BodyId id, int shape) {
  Impl::Body* b = _impl->Get(id);
  if (!b) return;
  Impl::ShapeSlot* s = _impl->GetSlot(*b, shape);
  if (!s) return;
  _impl->DropPairs(_impl->IndexOf(*b), shape);
  // The slot stays in the vector as a gap, which keeps the indexes of the later shapes fixed.
  s->used = false;
  // The compound still points at the old shape until the rebuild: keep it alive till then.
  auto old = std::move(s->shape);
  _impl->Rebuild(*b);
}

void PhysicsWorld::SetShape(BodyId id, int shape, const ShapeDesc& desc) {
  Impl::Body* b = _impl->Get(id);
  if (!b) return;
  Impl::ShapeSlot* s = _impl->GetSlot(*b, shape);
  if (!s) return;
  auto old = std::move(s->shape);
  s->desc = desc;
  s->shape = MakeShape(desc, ShapeRef{id, shape, 0});
  _impl->Rebuild(*b);
}

const ShapeDesc* PhysicsWorld::GetShape(BodyId id, int shape) const {
  const Impl::Body* b = _impl->Get(id);
  // Checks the index itself, since GetSlot would assert on a removed one where this returns null.
  if (!b || shape < 0 || static_cast<std::size_t>(shape) >= b->shapes.size()) return nullptr;
  const auto& s = b->shapes[static_cast<std::size_t>(shape)];
  return s.used ? &s.desc : nullptr;
}

void PhysicsWorld::SetShapeEnabled(BodyId id, int shape, bool enabled) {
  Impl::Body* b = _impl->Get(id);
  Impl::ShapeSlot* s = b ? _impl->GetSlot(*b, shape) : nullptr;
  if (!s || s->desc.enabled == enabled) return;
  s->desc.enabled = enabled;
  _impl->Rebuild(*b);
}

void PhysicsWorld::SetShapeTrigger(BodyId id, int shape, bool isTrigger) {
  Impl::Body* b = _impl->Get(id);
  Impl::ShapeSlot* s = b ? _impl->GetSlot(*b, shape) : nullptr;
  if (!s || s->desc.isTrigger == isTrigger) return;
  s->desc.isTrigger = isTrigger;
  _impl->Rebuild(*b);
}

void PhysicsWorld::SetShapeUserData(BodyId id, int shape, std::uint64_t userData) {
  Impl::Body* b = _impl->Get(id);
  Impl::ShapeSlot* s = b ? _impl->GetSlot(*b, shape) : nullptr;
  if (!s) return;
  s->desc.userData = userData;
  // The description and the Bullet shape each hold a copy, for events and for queries, so both
  // change. Geometry does not, so no rebuild is needed.
  QueryOf(*s->shape).ref.userData = userData;
}

} // namespace Engine
