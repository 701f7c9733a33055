/*
 * Runs a Bullet dynamics world behind generation-checked body handles. Bodies sit in a table whose
 * slots are reused, and each body's shape list is the source from which its Bullet objects are
 * made: a change of shapes, kind or layer goes through a rebuild that takes the objects out of the
 * world and puts them back. Moving a body by hand merely marks its bounds stale, and these are
 * brought up to date before the next step or query reads them. A step applies drag and pending
 * spin, simulates once, moves the trigger objects along with their bodies, then compares the
 * touching pairs with those of the step before to produce enter and exit events. Overlap and ray
 * queries walk the same broadphase and answer with body and slot references.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ShapeOverlap.h"

namespace Engine {

namespace {

btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
// The two libraries order the constructor arguments differently: Bullet takes x, y, z, w and glm
// takes w first. Passing them in the same order in both functions would compile and turn bodies
// wrongly.
btQuaternion ToBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
btTransform ToBt(glm::vec3 position, glm::quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

// Gives a per-axis factor to multiply velocities and forces with: 0 where the axis is frozen, 1
// elsewhere. Freezing y alone yields (1, 0, 1), so a velocity of (2, 3, 4) becomes (2, 0, 4).
btVector3 Unlocked(glm::bvec3 frozen) {
  return btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f);
}

bool IsTriggerObject(const btCollisionObject* object) {
  return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

constexpr int kPrimaryPart = 0;
constexpr int kFollowerPart = 1;
// Lower limit for radii and half extents, so that a description with a zero or negative size still
// gives Bullet a shape with some volume. A box of size 0 on one axis ends up 0.002 thick there.
constexpr float kMinExtent = 1e-3f;

// A Bullet shape that carries what queries need of it (see PhysicsDetail::QueryShape).
template <typename Base> struct Queried final : Base {
  // The user pointer refers to a member of this very object, so the shape must stay at the address
  // where it was built; MakeShape creates it on the heap and hands over the owning pointer.
  template <typename... Args>
  explicit Queried(const ShapeDesc& desc, ShapeRef ref, Args&&... args) : Base(std::forward<Args>(args)...) {
    query.ref = ref;
    query.Describe(desc);
    this->setUserPointer(&query);
  }
  PhysicsDetail::QueryShape query;
};

// Holds for shapes built by MakeShape, which set the pointer. A compound made in FillPart carries
// no such record, so callers must descend to its children first.
PhysicsDetail::QueryShape& QueryOf(const btCollisionShape& shape) {
  return *static_cast<PhysicsDetail::QueryShape*>(shape.getUserPointer());
}

// `ref` names the body and slot the shape is made for.
std::unique_ptr<btConvexShape> MakeShape(const ShapeDesc& d, ShapeRef ref) {
  switch (d.type) {
  case ShapeType::Sphere:
    return std::make_unique<Queried<btSphereShape>>(d, ref, std::max(d.radius, kMinExtent));
  case ShapeType::Box: {
    // The description gives full edge lengths while Bullet takes half extents: a size of (2, 4, 6)
    // becomes (1, 2, 3).
    btVector3 half = ToBt(glm::max(d.size * 0.5f, glm::vec3(kMinExtent)));
    auto box = std::make_unique<Queried<btBoxShape>>(d, ref, half);
    btScalar smallest = std::min(half.x(), std::min(half.y(), half.z()));
    // The collision margin lies inside the box, so on a thin box it must stay smaller than the box
    // itself or the inner core would have no thickness left. With a smallest half extent of 0.02
    // the margin is held to at most 0.01.
    box->setMargin(std::min(box->getMargin(), smallest * btScalar(0.5)));
    return box;
  }
  case ShapeType::Capsule: {
    float radius = std::max(d.radius, kMinExtent);
    // The described height runs from tip to tip, but Bullet wants just the straight part between
    // the two cap centres. Height 2 with radius 0.5 gives 1; a height below twice the radius gives
    // 0, which is a plain sphere.
    return std::make_unique<Queried<btCapsuleShape>>(d, ref, radius, std::max(0.0f, d.height - 2.0f * radius));
  }
  }
  // Reached for a type value that has no case above; the slot then holds no shape.
  return nullptr;
}

// A pair of shapes, lower shape key first; the trigger bit keeps a pair that turns from trigger
// into solid (or back) a different pair, so it exits as one kind and enters as the other.
struct PairKey {
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  bool trigger = false;
  friend bool operator==(const PairKey&, const PairKey&) = default;
};

struct PairKeyHash {
  std::size_t operator()(const PairKey& k) const noexcept {
    // The two halves are mixed unevenly, so swapping a and b gives a different input; callers must
    // put the lower key first, as TouchPair does. The trigger bit is folded in last, which
    // separates the solid and the trigger version of one pair.
    std::uint64_t h = k.a * 0x9E3779B97F4A7C15ull ^ (k.b + 0x632BE59BD9B4E019ull + (k.a << 6) + (k.a >> 2));
    return static_cast<std::size_t>(h ^ (k.trigger ? 0x5bd1e995u : 0u));
  }
};

std::uint64_t ShapeKey(std::uint32_t bodyIndex, int slot) {
  // Body 3 with slot 2 gives 0x0000000300000002. Keys therefore sort by body first and slot
  // second, and shifting right by 32 gets the body index back. The slot must not be negative,
  // since -1 would turn into 0xFFFFFFFF.
  return (std::uint64_t(bodyIndex) << 32) | std::uint32_t(slot);
}

} // namespace

struct PhysicsWorld::Impl {
  // A removed shape leaves its slot in place with `used` off, so the indexes of the other shapes,
  // which callers hold, do not shift.
  struct ShapeSlot {
    ShapeDesc desc;
    bool used = false;
    std::unique_ptr<btConvexShape> shape;
  };

  struct Child {
    int slot = -1;
    const ShapeSlot* shape = nullptr; // valid until the body's next rebuild
  };

  // What one Bullet collision object of a body carries; the object's user pointer. Kept on the
  // heap so the pointer survives the body table growing.
  struct Part {
    BodyId body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Child> children; // by compound child index
    // A single shape at the body's origin is given to Bullet as it is: the compound costs about
    // a third more in contacts and queries.
    bool direct = false;
    // The direct branch reads children[0], so `direct` may be set only while there is exactly one
    // child. FillPart sets both together.
    btCollisionShape* Shape() const {
      return direct ? static_cast<btCollisionShape*>(children[0].shape->shape.get()) : compound.get();
    }
  };

  struct Body {
    // Raised when the body is destroyed, so handles given out earlier stop matching even after the
    // table slot is taken by a new body.
    std::uint32_t generation = 1;
    bool alive = false;
    BodyKind kind = BodyKind::Static;
    int layer = 0;
    // Kept for every kind. Static and kinematic bodies are given mass 0 in Bullet, and this value
    // comes back into use when the body is turned dynamic.
    float mass = 1.0f;
    // Both drag values are applied by Step and not by Bullet, whose own damping is set to zero
    // when the body is created.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool detectCollisions = true;
    BodyFreeze freeze;
    // Sum of the angular accelerations added since the last step, in radians per second squared;
    // Step turns it into a velocity change and resets it.
    glm::vec3 pendingAngularAcceleration{0.0f};
    std::vector<ShapeSlot> shapes;
    // The primary object carries the solid shapes (or the trigger shapes when there are no solid
    // ones) and is what moves; the follower carries the trigger shapes of a body that has both,
    // since Bullet decides contact response per object, not per compound child.
    std::unique_ptr<btRigidBody> primary;
    std::unique_ptr<Part> primaryPart;
    std::unique_ptr<btCollisionObject> follower;
    std::unique_ptr<Part> followerPart;
    // Tells whether the Bullet objects are registered with the world. It makes removal harmless to
    // repeat and keeps WakeNeighbours from looking up a body that is still being created.
    bool inWorld = false;
    // True while an entry for this body waits in staleAabbs, so that moving it many times between
    // flushes queues it once.
    bool aabbStale = false;
  };

  struct PairState {
    ShapeRef a;
    ShapeRef b;
    // Number of the last contact pass in which the pair touched. A pair whose number falls behind
    // the current one has separated.
    std::uint64_t stamp = 0;
    int enterEvent = -1; // index into _enters while this step's points are being gathered
  };

  // Broadphase filter: layers, collision detection, same-body pairs, and no pair of two
  // non-dynamic bodies unless one side is a trigger (those pairs cost much and mean nothing).
  struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      // Both sides must agree: each one's layer bit has to be in the other's mask. A body with
      // collision detection off has mask 0 and so fails this test against everything.
      if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
          !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
        return false;
      }
      auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
      auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
      // The primary object and the follower of one body share a user index. Without this test the
      // two would touch constantly, since they sit at the same pose, and a body would report
      // contacts with itself.
      if (o0->getUserIndex() == o1->getUserIndex()) return false;
      // The flags say the kind without a look at the body table: a primary object is static or
      // kinematic exactly when its body is not dynamic; a follower is always flagged kinematic,
      // but it is a trigger, which lets the pair through either way.
      if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) {
        return IsTriggerObject(o0) || IsTriggerObject(o1);
      }
      return true;
    }
  };

  PhysicsSettings settings;
  // The order of these members matters. The dispatcher is built from the configuration, and the
  // world from all four objects before it; as members are destroyed in reverse order, the world
  // goes before the parts it points to.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  Filter filter;

  std::vector<Body> bodies;
  // Table indexes of destroyed bodies, reused last in, first out.
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> staleAabbs; // moved by SetPose since the last step or query
  // Static bodies moved since the last step. Bullet pairs a moved AABB at once, walking both of
  // its trees for it; from kCrowdPairing moved statics on (a crowd of enemies), every moved AABB
  // of the step is paired in the step's one pass over the trees instead, which costs less then
  // (and more for a few movers among many resting bodies, so not always). Only grows until the
  // step, so once a step's pairing is deferred it stays deferred until that step pairs.
  static constexpr std::size_t kCrowdPairing = 64;
  std::size_t staticsMovedSinceStep = 0;
  std::size_t aliveCount = 0;
  std::size_t dynamicCount = 0; // alive dynamic bodies: without any, a step has none to visit

  // Pairs that touched in the last step. The table outlives rebuilds of the bodies in it and is
  // what turns Bullet's per-step contacts into enter and exit events.
  std::unordered_map<PairKey, PairState, PairKeyHash> pairs;
  std::uint64_t stamp = 0;
  std::vector<ContactEvent> events;
  // Enter events of the running pass, kept apart from `events` so that later points of the same
  // pair can still be added by index before they are appended.
  std::vector<ContactEvent> enters;

  bool recordDebugLines = false;
  std::vector<DebugLine> debugLines;

  explicit Impl(const PhysicsSettings& s) : settings(s) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static bodies only change AABB when moved, and SetPose updates them then.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(settings.gravity));
  }

  ~Impl() {
    // The body table is declared after the world and so is destroyed before it. Taking the objects
    // out here keeps the world from being left with pointers to freed ones when its own destructor
    // runs.
    for (Body& b : bodies) RemoveFromWorld(b);
  }

  // --- handles ---
  Body* Find(BodyId id) {
    // Handles store the table index plus one, so index 0 can mean no body: a handle with index 5
    // refers to bodies[4].
    if (id.index == 0 || id.index > bodies.size()) return nullptr;
    Body& b = bodies[id.index - 1];
    return b.alive && b.generation == id.generation ? &b : nullptr;
  }
  const Body* Find(BodyId id) const { return const_cast<Impl*>(this)->Find(id); }

  // For calls where a dead handle is a mistake by the caller: debug builds stop at the assert, and
  // with asserts compiled out the null result lets each public method return a neutral value. Find
  // is the silent form, used where a dead handle is a normal answer.
  Body* Get(BodyId id) {
    Body* b = Find(id);
    assert(b && "PhysicsWorld: stale or null BodyId (the body was destroyed); check IsValid first");
    return b;
  }
  const Body* Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }

  // Checks the index as Get checks a handle: an assert in debug builds, null otherwise. A slot
  // whose shape was removed counts as missing.
  ShapeSlot* GetSlot(Body& b, int shape) {
    bool ok = shape >= 0 && static_cast<std::size_t>(shape) < b.shapes.size() &&
              b.shapes[static_cast<std::size_t>(shape)].used;
    assert(ok && "PhysicsWorld: no shape at that index on this body (removed or never added)");
    return ok ? &b.shapes[static_cast<std::size_t>(shape)] : nullptr;
  }

  // Works by pointer distance, so `b` must be an element of the table itself and not a copy.
  std::uint32_t IndexOf(const Body& b) const { return static_cast<std::uint32_t>(&b - bodies.data()); }
  BodyId IdOf(const Body& b) const { return BodyId{IndexOf(b) + 1, b.generation}; }

  // Builds the reference from the current generation and user data. A slot of -1, which SlotOf
  // gives for an object without shapes, passes through with user data 0.
  ShapeRef RefOf(std::uint32_t bodyIndex, int slot) const {
    const Body& b = bodies[bodyIndex];
    ShapeRef ref{BodyId{bodyIndex + 1, b.generation}, slot, 0};
    if (slot >= 0 && static_cast<std::size_t>(slot) < b.shapes.size())
      ref.userData = b.shapes[static_cast<std::size_t>(slot)].desc.userData;
    return ref;
  }

  // --- world membership ---
  // A body resting on one whose shapes change or which goes away would sleep on in the air: wake
  // every moving body whose bounds meet its bounds (a broadphase query, costing what it finds).
  void WakeNeighbours(Body& b) {
    if (!b.inWorld || !b.primary) return;
    btVector3 lo, hi;
    // Reads the shape the Bullet object still holds, which is why this has to run before a rebuild
    // swaps it: the bodies to wake are those resting on the old outline.
    b.primary->getCollisionShape()->getAabb(b.primary->getWorldTransform(), lo, hi);
    if (lo.x() > hi.x()) return; // no shapes
    struct Waker final : btBroadphaseAabbCallback {
      const btCollisionObject* self = nullptr;
      bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Bodies already awake are left alone, so that their count of resting time is not reset by
        // a neighbour's change.
        if (object != self && !object->isStaticOrKinematicObject() && !object->isActive()) object->activate(true);
        return true;
      }
    } waker;
    waker.self = b.primary.get();
    // Resting bodies can be separated by a small gap, so the box is widened by 0.05 on each side
    // to reach them as well.
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    world.getBroadphase()->aabbTest(lo - margin, hi + margin, waker);
  }

  void RemoveFromWorld(Body& b) {
    if (!b.inWorld) return;
    // The follower exists only for bodies with both solid and trigger shapes. The objects are
    // merely unregistered here; they stay allocated, so Rebuild can add them again.
    if (b.follower) world.removeCollisionObject(b.follower.get());
    world.removeRigidBody(b.primary.get());
    b.inWorld = false;
  }

  // Collects the enabled shapes of one sort, solid or trigger, into the part. The previous
  // compound is freed here while the Bullet object may still point to it, so the object must be
  // out of the world and be given the new shape straight after. The child pointers refer into
  // b.shapes, so a change to that list calls for another rebuild.
  void FillPart(Part& part, const Body& b, bool triggers) const {
    part.body = IdOf(b);
    part.compound = std::make_unique<btCompoundShape>();
    part.children.clear();
    for (std::size_t i = 0; i < b.shapes.size(); ++i) {
      const ShapeSlot& s = b.shapes[i];
      if (!s.used || !s.desc.enabled || s.desc.isTrigger != triggers) continue;
      part.compound->addChildShape(ToBt(s.desc.centre, s.desc.rotation), s.shape.get());
      // Pushed in step with addChildShape, so that the child index Bullet reports in a contact or
      // ray hit can be used directly as an index here.
      part.children.push_back(Child{static_cast<int>(i), &s});
    }
    // An exact comparison is enough, because a shape that is only nearly centred simply goes
    // through the compound, which is slower but gives its true placement.
    part.direct = part.children.size() == 1 && part.children[0].shape->desc.centre == glm::vec3(0.0f) &&
                  part.children[0].shape->desc.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }

  // Passes mass, inertia, freeze and gravity on to Bullet. Rebuild calls it before adding the
  // body, and the mass, gravity and freeze setters call it on a body that stays in the world, as
  // none of these needs new objects.
  void ApplyMotionSettings(Body& b) {
    btRigidBody& rb = *b.primary;
    if (b.kind == BodyKind::Dynamic) {
      btVector3 inertia(0, 0, 0);
      if (!b.primaryPart->children.empty()) b.primaryPart->Shape()->calculateLocalInertia(b.mass, inertia);
      // A body with no shapes still needs to turn; give it the inertia of a small ball.
      if (inertia.fuzzyZero()) inertia = btVector3(1, 1, 1) * (0.1f * b.mass);
      // Comes before setGravity, because Bullet stores gravity as a force worked out from the
      // mass.
      rb.setMassProps(b.mass, inertia);
      rb.setLinearFactor(Unlocked(b.freeze.position));
      rb.setAngularFactor(Unlocked(b.freeze.rotation));
      // Zero gravity alone would not last: Bullet hands the world's gravity to a body when it is
      // added and when the world's gravity changes. The flag exempts the body from both.
      rb.setFlags(b.useGravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(b.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    } else {
      rb.setMassProps(0, btVector3(0, 0, 0));
      // Clears any speed left from a time when the body was dynamic, or it would count in contacts
      // with other bodies.
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
    }
    // setMassProps(0) marks the object static; a kinematic body must not be, or Bullet parks it.
    if (b.kind == BodyKind::Kinematic)
      rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    // The inertia used in solving is expressed in world axes, so it has to be worked out again
    // from the new local values and the present rotation.
    rb.updateInertiaTensor();
  }

  // Rebuilds a body's Bullet objects from its slots and settings and puts them back in the world.
  // Contact pairs are kept in our own table, so pairs that still touch report nothing new.
  void Rebuild(Body& b) {
    // Must come before the removal: the search needs the body to be in the world and still holding
    // its old shape.
    WakeNeighbours(b);
    RemoveFromWorld(b);
    btTransform pose = b.primary->getWorldTransform();
    bool hasSolid = false, hasTrigger = false;
    for (const ShapeSlot& s : b.shapes) {
      if (!s.used || !s.desc.enabled) continue;
      (s.desc.isTrigger ? hasTrigger : hasSolid) = true;
    }
    // With no solid shape the trigger shapes move into the primary object and no follower is
    // needed. A body without enabled shapes is not a trigger and gets an empty compound.
    bool primaryIsTrigger = !hasSolid && hasTrigger;
    FillPart(*b.primaryPart, b, primaryIsTrigger);
    b.primary->setCollisionShape(b.primaryPart->Shape());

    // Clears just the three bits decided here, so a change of kind leaves nothing behind while
    // Bullet's other flags survive.
    int flags = b.primary->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (b.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (primaryIsTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.primary->setCollisionFlags(flags);
    ApplyMotionSettings(b);

    // Layer 3 becomes the bit value 8. Layer 31 lands in the sign bit, which is why the queries
    // cast the group back to unsigned before testing it.
    int group = static_cast<int>(1u << b.layer);
    // Switching collision detection off empties the mask but leaves the group, and queries look at
    // the group alone: such a body touches nothing yet is still found by rays and overlaps.
    int mask = b.detectCollisions ? static_cast<int>(settings.CollisionMask(b.layer)) : 0;
    // Flags and mass must be final by now, because Bullet reads them on adding to decide whether
    // the body is among those it simulates, and puts static ones to sleep. That is also why the
    // activation states below are set after this call.
    world.addRigidBody(b.primary.get(), group, mask);
    // Triggers and kinematic bodies never sleep: a sleeping pair is not tested, and a trigger
    // would report a false exit.
    if (b.kind == BodyKind::Kinematic || primaryIsTrigger) {
      b.primary->forceActivationState(DISABLE_DEACTIVATION);
    } else if (b.kind == BodyKind::Dynamic) {
      // Forced, because a body that used to be kinematic or a trigger carries
      // DISABLE_DEACTIVATION, which the plain setter does not replace. Without it the body could
      // not fall asleep again.
      b.primary->forceActivationState(ACTIVE_TAG);
      b.primary->activate(true);
    }

    if (hasSolid && hasTrigger) {
      if (!b.follower) {
        b.follower = std::make_unique<btCollisionObject>();
        b.followerPart = std::make_unique<Part>();
        // The same index as the primary's, so the filter sees both as one body and contacts and
        // hits on either lead to the same table entry.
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
      // Already taken out of the world at the start of the rebuild, so it can be freed. The object
      // goes before the part that owns its shape.
      b.follower.reset();
      b.followerPart.reset();
    }
    b.inWorld = true;
  }

  // The simulation moves the primary object alone, so after a step the follower is placed at its
  // pose. Its bounds are left for the next query to refresh.
  void SyncFollower(Body& b) {
    if (!b.follower) return;
    b.follower->setWorldTransform(b.primary->getWorldTransform());
    b.follower->setInterpolationWorldTransform(b.primary->getWorldTransform());
    MarkAabbStale(b);
  }

  // Shape slot of compound child `child` of the object.
  static int SlotOf(const btCollisionObject* object, int child) {
    const Part& part = PartOf(object);
    if (part.children.empty()) return -1;
    // Bullet gives a negative index or none when the object's shape is not a compound; the single
    // child at index 0 is then the one meant.
    if (child < 0 || static_cast<std::size_t>(child) >= part.children.size()) child = 0;
    return part.children[static_cast<std::size_t>(child)].slot;
  }

  // Forgets the pairs of one shape, or of the whole body when `slot` is negative. Pairs dropped
  // this way produce no exit event, as the contact pass no longer knows them.
  void DropPairs(std::uint32_t bodyIndex, int slot) {
    for (auto it = pairs.begin(); it != pairs.end();) {
      bool a = (it->first.a >> 32) == bodyIndex && (slot < 0 || std::uint32_t(it->first.a) == std::uint32_t(slot));
      bool b = (it->first.b >> 32) == bodyIndex && (slot < 0 || std::uint32_t(it->first.b) == std::uint32_t(slot));
      it = (a || b) ? pairs.erase(it) : std::next(it);
    }
  }

  // --- contacts ---
  void TouchPair(const btCollisionObject* o0, int child0, const btCollisionObject* o1, int child1, bool trigger,
                 const btManifoldPoint& point) {
    // Records one contact point between two objects. The first point of a pair not yet in the
    // table creates an enter event, and further points in the same pass are added to that event.
    auto i0 = static_cast<std::uint32_t>(o0->getUserIndex());
    auto i1 = static_cast<std::uint32_t>(o1->getUserIndex());
    int s0 = SlotOf(o0, child0);
    int s1 = SlotOf(o1, child1);
    if (s0 < 0 || s1 < 0) return;
    std::uint64_t k0 = ShapeKey(i0, s0), k1 = ShapeKey(i1, s1);
    // Bullet may hand over the two objects in either order. Sorting by key keeps the pair the same
    // from step to step, or a change of order would look like an exit and a new enter.
    bool swapped = k1 < k0;
    PairKey key{swapped ? k1 : k0, swapped ? k0 : k1, trigger};
    auto [it, inserted] = pairs.try_emplace(key);
    PairState& state = it->second;
    if (inserted) {
      state.a = swapped ? RefOf(i1, s1) : RefOf(i0, s0);
      state.b = swapped ? RefOf(i0, s0) : RefOf(i1, s1);
      ContactEvent e;
      e.type = trigger ? ContactType::TriggerEnter : ContactType::CollisionEnter;
      e.a = state.a;
      e.b = state.b;
      state.enterEvent = static_cast<int>(enters.size());
      enters.push_back(e);
    } else if (state.stamp != stamp) {
      // First point of this pass for a pair known from before. The index it held belonged to an
      // earlier list of enters, which has since been cleared.
      state.enterEvent = -1;
    }
    state.stamp = stamp;
    // A pair that was already touching gets its stamp renewed and nothing more; points are
    // gathered for enter events alone.
    if (state.enterEvent < 0) return;
    ContactEvent& e = enters[static_cast<std::size_t>(state.enterEvent)];
    // Points beyond the event's fixed capacity are dropped, while the pair itself stays recorded.
    if (e.pointCount >= e.points.size()) return;
    ContactPoint& p = e.points[e.pointCount++];
    // The two surfaces rarely meet exactly, so the point halfway between them is reported.
    p.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
    // Bullet's normal points from object 1 towards object 0.
    p.normal = ToGlm(swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB);
    // Negative when the shapes overlap and positive when a gap is left between them.
    p.separation = point.getDistance();
  }

  void CollectContacts() {
    // Raising the number makes every pair in the table outdated at once; those that still touch
    // are brought up to date in the loop below. A pair last touched in pass 7 keeps the number 7,
    // and pass 8 reports its exit.
    ++stamp;
    events.clear();
    enters.clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      bool trigger = IsTriggerObject(o0) || IsTriggerObject(o1);
      // A manifold can exist without points, when only the bounds meet; such a pair counts as not
      // touching. Solid pairs count with whatever points Bullet keeps, including those with a
      // small gap.
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& point = m->getContactPoint(p);
        // Trigger manifolds keep near misses too; only real overlap counts.
        if (trigger && point.getDistance() > 0) continue;
        TouchPair(o0, point.m_index0, o1, point.m_index1, trigger, point);
      }
      // Cleared every step so that the next step's points are fresh, or exits come steps late.
      if (trigger) m->clearManifold();
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
      if (it->second.stamp == stamp) {
        ++it;
        continue;
      }
      ContactEvent e;
      e.type = it->first.trigger ? ContactType::TriggerExit : ContactType::CollisionExit;
      // Looked up anew and not copied from the stored reference, so the exit event carries the
      // user data the shape has now.
      e.a = RefOf(static_cast<std::uint32_t>(it->first.a >> 32), it->second.a.shape);
      e.b = RefOf(static_cast<std::uint32_t>(it->first.b >> 32), it->second.b.shape);
      events.push_back(e);
      it = pairs.erase(it);
    }
    // Exits come first. When a shape turns from solid to trigger while touching, a listener sees
    // the collision end before the trigger begins.
    events.insert(events.end(), enters.begin(), enters.end());
  }

  // --- queries ---
  // The proxy's group is the body's layer bit.
  bool QueryAccepts(const btBroadphaseProxy* proxy, LayerMask mask) const {
    // A body on layer 3 has group 8, so a mask of 9 accepts it and a mask of 1 does not.
    if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask.value)) return false;
    return settings.queriesHitTriggers ||
           !IsTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  static const Part& PartOf(const btCollisionObject* object) {
    return *static_cast<const Part*>(object->getUserPointer());
  }

  void MarkAabbStale(Body& b) {
    if (b.aabbStale) return;
    b.aabbStale = true;
    staleAabbs.push_back(IndexOf(b));
    // Counts markings, not distinct bodies: a static body that is moved, caught by a query and
    // moved again within the same step adds two.
    if (b.kind == BodyKind::Static) ++staticsMovedSinceStep;
  }

  // Queries need every moved AABB; a step only the static ones (Bullet refreshes active objects).
  void FlushAabbs(bool staticOnly) {
    // Set before the loop, since the broadphase reads it during each update below. At 63 moved
    // statics pairs are still found at once; at 64 the work is left to the step.
    broadphase.m_deferedcollide = staticsMovedSinceStep >= kCrowdPairing;
    for (std::uint32_t index : staleAabbs) {
      Body& b = bodies[index];
      // The list can hold entries of bodies destroyed since, or the same index twice after a slot
      // was reused. The flag is cleared on the first visit, so the second one does nothing.
      if (!b.alive || !b.aabbStale) continue;
      b.aabbStale = false;
      if (staticOnly && b.kind != BodyKind::Static) continue;
      world.updateSingleAabb(b.primary.get());
      if (b.follower) world.updateSingleAabb(b.follower.get());
    }
    staleAabbs.clear();
  }

  // `test(query, shape, shapeWorld)` is the exact test of one candidate shape.
  template <typename Test>
  int Overlap(const btVector3& aabbMin, const btVector3& aabbMax, LayerMask mask, std::span<ShapeRef> out,
              const Test& test) {
    // The broadphase search goes by stored bounds, so moved bodies must be refreshed first or they
    // would be found where they used to be.
    FlushAabbs(false);
    struct Callback : btBroadphaseAabbCallback {
      std::span<ShapeRef> out;
      const Test* test = nullptr;
      std::uint32_t mask = 0;
      bool hitTriggers = false;
      std::size_t count = 0;
      // False once `out` is full.
      bool Report(const btCollisionShape& shape, const btTransform& shapeWorld) {
        // The cast below relies on the shape being one of MakeShape's convex shapes, which holds
        // for a compound's children and for a shape used directly.
        const PhysicsDetail::QueryShape& query = QueryOf(shape);
        // A miss returns true as well, since the result means carry on and not that something was
        // found.
        if (!(*test)(query, static_cast<const btConvexShape&>(shape), shapeWorld)) return true;
        if (count >= out.size()) return false;
        out[count++] = query.ref;
        return true;
      }
      bool process(const btBroadphaseProxy* proxy) override {
        // Repeated for each object, so that once the buffer is full the remaining candidates are
        // turned away before any exact test.
        if (count >= out.size()) return false;
        // The proxy's group is the body's layer bit.
        if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask)) return true;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!hitTriggers && IsTriggerObject(object)) return true;
        const btCollisionShape& shape = *object->getCollisionShape();
        const btTransform& world = object->getWorldTransform();
        // A single shape at the body's origin is the object's shape; anything else a compound.
        if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return Report(shape, world);
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int c = 0; c < compound.getNumChildShapes(); ++c) {
          // Child placements are relative to the body, so they are combined with its pose. One
          // body can appear several times in the result, once for each shape that overlaps.
          if (!Report(*compound.getChildShape(c), world * compound.getChildTransform(c))) return false;
        }
        return true;
      }
    };
    Callback callback;
    callback.out = out;
    callback.test = &test;
    callback.mask = mask.value;
    callback.hitTriggers = settings.queriesHitTriggers;
    broadphase.aabbTest(aabbMin, aabbMax, callback);
    return static_cast<int>(callback.count);
  }

  void RayLine(glm::vec3 origin, glm::vec3 dir, float reach, bool hit) {
    if (recordDebugLines)
      debugLines.push_back(DebugLine{origin, origin + dir * reach, hit ? DebugLine::Green : DebugLine::Red});
  }
};

// ------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : _impl(std::make_unique<Impl>(settings)) {}
// Defined here, where Impl is a complete type, as the owning pointer needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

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
    // Growing the table can move the bodies, so references to them must not be held across a call
    // to CreateBody.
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
  // Fixed before the shapes are made, because each shape stores the reference that queries will
  // report.
  const BodyId id{index + 1, b.generation};
  for (const ShapeDesc& s : desc.shapes) {
    const int slot = static_cast<int>(b.shapes.size());
    b.shapes.push_back(Impl::ShapeSlot{s, true, MakeShape(s, ShapeRef{id, slot, 0})});
  }

  // A reused slot may still have an entry in staleAabbs from the destroyed body; clearing the flag
  // makes the next flush pass over it.
  b.aabbStale = false;
  b.primaryPart = std::make_unique<Impl::Part>();
  // An empty placeholder, since the rigid body wants a shape from the start. The mass of 0 below
  // is provisional too: Rebuild fills in both from the description.
  b.primaryPart->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.primaryPart->compound.get());
  b.primary = std::make_unique<btRigidBody>(info);
  b.primary->setUserIndex(static_cast<int>(index));
  b.primary->setUserIndex2(kPrimaryPart);
  b.primary->setUserPointer(b.primaryPart.get());
  // Bullet's damping stays off because Step applies drag with its own formula; with both active,
  // bodies would be slowed twice.
  b.primary->setDamping(0, 0);
  btTransform pose = ToBt(desc.position, desc.rotation);
  // Must precede Rebuild, which reads the pose back from the primary object to place the follower
  // and works out the first bounds from it.
  b.primary->setWorldTransform(pose);
  b.primary->setInterpolationWorldTransform(pose);
  w.Rebuild(b);
  ++w.aliveCount;
  if (b.kind == BodyKind::Dynamic) ++w.dynamicCount;
  return w.IdOf(b);
}

bool PhysicsWorld::DestroyBody(BodyId id) {
  Impl& w = *_impl;
  // A dead or null handle gives false without an assert, so destroying a body twice does no harm.
  Impl::Body* b = w.Find(id);
  if (!b) return false;
  w.DropPairs(w.IndexOf(*b), -1);
  // The neighbours are looked up while the body is still in the world, and the objects are freed
  // only after they have left it.
  w.WakeNeighbours(*b);
  w.RemoveFromWorld(*b);
  b->follower.reset();
  b->followerPart.reset();
  b->primary.reset();
  b->primaryPart.reset();
  b->shapes.clear();
  b->alive = false;
  // From here on old handles fail in Find, even when the slot freed on the next line is given to a
  // new body.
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
  // Takes the first free slot, so indexes are reused: after shape 1 of 0, 1 and 2 is removed, the
  // next one added gets index 1 again.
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
  // Done before the slot is freed, so a later shape in the same slot does not inherit contacts of
  // this one. No exit events follow for them.
  _impl->DropPairs(_impl->IndexOf(*b), shape);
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
  // Held until the method returns, because the Bullet object uses the old shape until Rebuild
  // gives it the new one. Contact pairs are kept, so a shape that still touches after the change
  // does not enter again.
  auto old = std::move(s->shape);
  s->desc = desc;
  s->shape = MakeShape(desc, ShapeRef{id, shape, 0});
  _impl->Rebuild(*b);
}

const ShapeDesc* PhysicsWorld::GetShape(BodyId id, int shape) const {
  const Impl::Body* b = _impl->Get(id);
  // An unknown slot gives null without an assert, unlike GetSlot. The pointer returned refers into
  // the body's shape list and may be invalid once a shape is added or the body is destroyed.
  if (!b || shape < 0 || static_cast<std::size_t>(shape) >= b->shapes.size()) return nullptr;
  const auto& s = b->shapes[static_cast<std::size_t>(shape)];
  return s.used ? &s.desc : nullptr;
}

void PhysicsWorld::SetShapeEnabled(BodyId id, int shape, bool enabled) {
  Impl::Body* b = _impl->Get(id);
  Impl::ShapeSlot* s = b ? _impl->GetSlot(*b, shape) : nullptr;
  // A rebuild wakes neighbours and registers the objects anew, so setting the value it already has
  // must not cause one.
  if (!s || s->desc.enabled == enabled) return;
  s->desc.enabled = enabled;
  // Pairs are not dropped here: a shape switched off while touching is missing from the next
  // contact pass, which reports its exit.
  _impl->Rebuild(*b);
}

void PhysicsWorld::SetShapeTrigger(BodyId id, int shape, bool isTrigger) {
  Impl::Body* b = _impl->Get(id);
  Impl::ShapeSlot* s = b ? _impl->GetSlot(*b, shape) : nullptr;
  if (!s || s->desc.isTrigger == isTrigger) return;
  s->desc.isTrigger = isTrigger;
  // The shape may have to move between the primary object and the follower, which can create or
  // remove the follower.
  _impl->Rebuild(*b);
}

void PhysicsWorld::SetShapeUserData(BodyId id, int shape, std::uint64_t userData) {
  Impl::Body* b = _impl->Get(id);
  Impl::ShapeSlot* s = b ? _impl->GetSlot(*b, shape) : nullptr;
  if (!s) return;
  s->desc.userData = userData;
  // The value is held in two places: contacts and ray hits read the description, and overlap
  // queries report this stored reference. Both must be written, but no Bullet object has to
  // change.
  QueryOf(*s->shape).ref.userData = userData;
}

BodyKind PhysicsWorld::Kind(BodyId id) const {
  const Impl::Body* b = _impl->Get(id);
  return b ? b->kind : BodyKind::Static;
}

void PhysicsWorld::SetKind(BodyId id, BodyKind kind) {
  Impl::Body* b = _impl->Get(id);
  if (!b || b->kind == kind) return;
  assert((kind != BodyKind::Dynamic || b->mass > 0) && "PhysicsWorld::SetKind: a dynamic body needs a positive mass");
  // Compares with the old kind, so it has to run before the new one is stored. Step skips its
  // passes over the bodies when this count is zero.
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
  assert(layer >= 0 && layer < kLayerCount && "PhysicsWorld::SetLayer: layer must be 0..31");
  Impl::Body* b = _impl->Get(id);
  if (!b || b->layer == layer) return;
  b->layer = layer;
  // Bullet takes group and mask at the moment a body is added, so a new layer takes effect only by
  // adding it again.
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
  if (b->kind == BodyKind::Dynamic) rb.activate(true);
  if (b->follower) {
    b->follower->setWorldTransform(pose);
    b->follower->setInterpolationWorldTransform(pose);
  }
  // The bounds are not updated right away, so a body moved several times before the next step or
  // query pays for it once.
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
  b->mass = mass;
  // The inertia depends on the mass and is recalculated. For a static or kinematic body the value
  // is merely stored until it becomes dynamic.
  _impl->ApplyMotionSettings(*b);
}

void PhysicsWorld::SetDrag(BodyId id, float drag) {
  // A negative drag is raised to 0.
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
  // A sleeping body would ignore the new setting and, for instance, stay hanging where gravity
  // should now pull it down.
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
  // Bullet's axis factors hold back new forces but leave existing speed alone, so motion along a
  // newly frozen axis has to be removed here or the body would keep drifting.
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
    // Multiplying by the mass cancels it out again in the simulation: an acceleration of 5 on a
    // body of mass 2 is applied as a force of 10.
    rb.applyCentralForce(f * b->mass);
    break;
  case ForceMode::Impulse:
    rb.applyCentralImpulse(f);
    break;
  case ForceMode::VelocityChange:
    // Setting a velocity bypasses the freeze factors that Bullet applies to forces and impulses,
    // so they are multiplied in by hand.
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
    // Calls between two steps add up. Changing the velocity directly also avoids converting to a
    // torque, which would need the body's inertia.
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
  // A radius of 0 or less means no limit and no falloff. Distance is measured to the body's
  // origin, so a large body whose edge alone is within reach is not pushed.
  if (radius > 0.0f && distance > radius) return;
  // Falls off evenly from the centre to the edge: force 100 with radius 10 at distance 4 gives 60.
  float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
  // Lowering the centre tilts the push upwards. It affects the direction alone, as the strength
  // above was worked out from the true centre.
  glm::vec3 away = position - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
  float length = glm::length(away);
  // A body exactly at the centre has no direction away from it and is thrown straight up, which
  // also avoids dividing by zero.
  glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(id, direction * strength, mode);
}

void PhysicsWorld::Step(float dt) {
  assert(dt > 0 && "PhysicsWorld::Step: dt must be positive");
  Impl& w = *_impl;
  // Without dynamic bodies the loop gets an empty range, so a world of purely static and kinematic
  // ones is not walked through.
  for (Impl::Body& b : w.dynamicCount > 0 ? w.bodies : std::span<Impl::Body>()) {
    if (!b.alive || b.kind != BodyKind::Dynamic) continue;
    btRigidBody& rb = *b.primary;
    if (b.pendingAngularAcceleration != glm::vec3(0.0f)) {
      rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(b.pendingAngularAcceleration * dt) * rb.getAngularFactor());
      b.pendingAngularAcceleration = glm::vec3(0.0f);
    }
    if (!rb.isActive()) continue;
    // The factor is held at 0 or above, since a strong drag over a long step would otherwise
    // reverse the motion. Drag 2 with dt 0.02 keeps 96 percent of the speed; drag 100 stops the
    // body.
    if (b.drag > 0) rb.setLinearVelocity(rb.getLinearVelocity() * std::max(0.0f, 1.0f - b.drag * dt));
    if (b.angularDrag > 0) rb.setAngularVelocity(rb.getAngularVelocity() * std::max(0.0f, 1.0f - b.angularDrag * dt));
  }
  // Must run before the simulation, which looks for pairs by these bounds, and before the counter
  // that decides on deferred pairing is reset below.
  w.FlushAabbs(true);
  // One internal step of exactly dt: the caller owns the fixed-step accumulator.
  w.world.stepSimulation(dt, 0, dt);
  w.staticsMovedSinceStep = 0;
  for (Impl::Body& b : w.dynamicCount > 0 ? w.bodies : std::span<Impl::Body>()) {
    if (b.alive && b.kind == BodyKind::Dynamic && b.follower) w.SyncFollower(b);
  }
  // Comes last, because it reads the contacts that the simulation has just produced. It also
  // replaces the events of the previous step.
  w.CollectContacts();
}

// The span refers to the list the next Step clears and refills, so events needed for longer must
// be copied.
std::span<const ContactEvent> PhysicsWorld::Contacts() const { return _impl->events; }
glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(_impl->world.getGravity()); }

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  // The settings copy is kept in line with the world, so that Settings and Gravity give the same
  // answer.
  _impl->settings.gravity = gravity;
  _impl->world.setGravity(ToBt(gravity));
}

const PhysicsSettings& PhysicsWorld::Settings() const { return _impl->settings; }

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  Impl& w = *_impl;
  if (w.settings.LayersCollide(a, b) == collide) return;
  w.settings.SetLayersCollide(a, b, collide);
  // The mask of a body is fixed when it is added, so bodies on either layer must be added again
  // before the new rule applies to them.
  for (Impl::Body& body : w.bodies) {
    if (body.alive && (body.layer == a || body.layer == b)) w.Rebuild(body);
  }
}

bool PhysicsWorld::QueriesHitTriggers() const { return _impl->settings.queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool on) { _impl->settings.queriesHitTriggers = on; }

int PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask, std::span<ShapeRef> out) const {
  // Zero is a valid radius and tests a single point. The result count cannot exceed the size of
  // `out`, so a full buffer may mean that there were more.
  if (out.empty() || radius < 0) return 0;
  btVector3 c = ToBt(centre);
  btVector3 r(radius, radius, radius);
  return _impl->Overlap(
      c - r, c + r, mask, out,
      [&](const PhysicsDetail::QueryShape& query, const btConvexShape&, const btTransform& shapeWorld) {
        return PhysicsDetail::SphereOverlapsShape(c, radius, query, shapeWorld);
      });
}

int PhysicsWorld::OverlapBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation, LayerMask mask,
                             std::span<ShapeRef> out) const {
  if (out.empty()) return 0;
  btTransform box = ToBt(centre, rotation);
  btVector3 half = ToBt(glm::max(halfExtents, glm::vec3(kMinExtent)));
  // World AABB of the turned box: sum of the absolute basis columns scaled by the half extents.
  const btMatrix3x3& basis = box.getBasis();
  // Each entry is how far the turned box reaches along one world axis. Half extents (1, 1, 1)
  // turned 45 degrees about z reach about 1.414 along x and y and 1 along z.
  btVector3 reach(basis[0].absolute().dot(half), basis[1].absolute().dot(half), basis[2].absolute().dot(half));
  return _impl->Overlap(
      box.getOrigin() - reach, box.getOrigin() + reach, mask, out,
      [&](const PhysicsDetail::QueryShape& query, const btConvexShape& shape, const btTransform& shapeWorld) {
        return PhysicsDetail::BoxOverlapsShape(box, half, query, shape, shapeWorld);
      });
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float length, LayerMask mask) {
  Impl& w = *_impl;
  float dirLength = glm::length(direction);
  if (dirLength < 1e-6f || length <= 0) return std::nullopt;
  // With a unit direction, `length` and the distances reported are in world units however long the
  // given vector was.
  glm::vec3 dir = direction / dirLength;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);

  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    const Impl* impl = nullptr;
    LayerMask mask;
    int child = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return impl->QueryAccepts(proxy, mask); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      // Bullet calls this for ever closer hits, so the last child stored belongs to the nearest
      // one. A shape used without a compound comes with no local info and counts as child 0.
      child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
      return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
  };
  w.FlushAabbs(false);
  Callback callback(from, to);
  callback.impl = &w;
  callback.mask = mask;
  w.world.rayTest(from, to, callback);
  if (!callback.hasHit()) {
    w.RayLine(origin, dir, length, false);
    return std::nullopt;
  }
  RaycastHit hit;
  hit.point = ToGlm(callback.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
  // The fraction is relative to the whole ray: 0.25 on a ray of length 20 is a distance of 5.
  hit.distance = callback.m_closestHitFraction * length;
  auto bodyIndex = static_cast<std::uint32_t>(callback.m_collisionObject->getUserIndex());
  hit.shape = w.RefOf(bodyIndex, w.SlotOf(callback.m_collisionObject, callback.child));
  w.RayLine(origin, dir, hit.distance, true);
  return hit;
}

int PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float length, LayerMask mask,
                             std::span<RaycastHit> out) {
  Impl& w = *_impl;
  float dirLength = glm::length(direction);
  if (out.empty() || dirLength < 1e-6f || length <= 0) return 0;
  glm::vec3 dir = direction / dirLength;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);

  struct Callback : btCollisionWorld::RayResultCallback {
    const Impl* impl = nullptr;
    LayerMask mask;
    std::span<RaycastHit> out;
    int count = 0;
    glm::vec3 origin{0.0f}, dir{0.0f};
    float length = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return impl->QueryAccepts(proxy, mask); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      const btCollisionObject* object = result.m_collisionObject;
      m_collisionObject = object;
      RaycastHit hit;
      hit.distance = result.m_hitFraction * length;
      hit.point = origin + dir * hit.distance;
      // Depending on the shape, Bullet gives the normal in world axes or in those of the object;
      // the second kind is turned by the object's rotation.
      btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                       : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
      hit.normal = glm::normalize(ToGlm(n));
      int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
      hit.shape = impl->RefOf(static_cast<std::uint32_t>(object->getUserIndex()), impl->SlotOf(object, child));
      // Keep the nearest out.size() hits: once full, a new hit replaces the farthest one.
      std::size_t at;
      if (static_cast<std::size_t>(count) < out.size()) {
        at = static_cast<std::size_t>(count++);
      } else {
        at = 0;
        for (std::size_t i = 1; i < out.size(); ++i) {
          if (out[i].distance > out[at].distance) at = i;
        }
        // Not nearer than the farthest hit kept, so it is left out. With room for two and hits at
        // 3 and 8 stored, a hit at 5 replaces the 8 and one at 9 ends here.
        if (out[at].distance <= hit.distance) return m_closestHitFraction;
      }
      out[at] = hit;
      // Returned unchanged, so the ray is not shortened and Bullet goes on to report hits behind
      // this one. Returning the hit's own fraction, as the closest-hit callback does, would lose
      // them.
      return m_closestHitFraction;
    }
  };
  w.FlushAabbs(false);
  Callback callback;
  callback.impl = &w;
  callback.mask = mask;
  callback.out = out;
  callback.origin = origin;
  callback.dir = dir;
  callback.length = length;
  w.world.rayTest(from, to, callback);
  // Hits arrive in the order in which the broadphase finds them, so the filled part of `out` is
  // sorted nearest first; the entries after it are left untouched.
  std::sort(out.begin(), out.begin() + callback.count,
            [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  w.RayLine(origin, dir, callback.count > 0 ? out[0].distance : length, callback.count > 0);
  return callback.count;
}

void PhysicsWorld::SetRecordDebugLines(bool on) { _impl->recordDebugLines = on; }
bool PhysicsWorld::RecordDebugLines() const { return _impl->recordDebugLines; }

void PhysicsWorld::AddDebugLine(glm::vec3 from, glm::vec3 to, glm::vec4 color) {
  // Lines pile up until ClearDebugLines is called, as a step does not clear them.
  if (_impl->recordDebugLines) _impl->debugLines.push_back(DebugLine{from, to, color});
}

const std::vector<DebugLine>& PhysicsWorld::DebugLines() const { return _impl->debugLines; }
void PhysicsWorld::ClearDebugLines() { _impl->debugLines.clear(); }

// Draws from the shape descriptions and not from the Bullet shapes, so sizes appear as described,
// without the minimum extent. The lines are added after whatever `out` already holds.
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
      // The shape's offset is given in the body's own axes, so it is turned with the body before
      // the position is added.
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
