#pragma once
// Private to engine/physics: the state behind PhysicsWorld, shared by its sources (PhysicsWorld.cpp:
// the step, settings and debug lines; PhysicsWorldBodies.cpp: bodies, shapes and their place in the
// Bullet world; PhysicsWorldMotion.cpp: body settings, velocities and forces; PhysicsWorldContacts.cpp:
// contact pairs and events; PhysicsWorldQueries.cpp: overlaps and raycasts). Bullet types are fine
// here; this header is never included outside the module's sources.

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeOverlap.h"

namespace Engine {

namespace PhysicsDetail {

inline btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(glm::vec3 position, glm::quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

inline btVector3 Unlocked(glm::bvec3 frozen) {
  return btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f);
}

inline bool IsTriggerObject(const btCollisionObject* object) {
  return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

constexpr int kPrimaryPart = 0;
constexpr int kFollowerPart = 1;
constexpr float kMinExtent = 1e-3f;

// A Bullet shape that carries what queries need of it (see QueryShape).
template <typename Base> struct Queried final : Base {
  template <typename... Args>
  explicit Queried(const ShapeDesc& desc, ShapeRef ref, Args&&... args) : Base(std::forward<Args>(args)...) {
    query.ref = ref;
    query.Describe(desc);
    this->setUserPointer(&query);
  }
  QueryShape query;
};

inline QueryShape& QueryOf(const btCollisionShape& shape) { return *static_cast<QueryShape*>(shape.getUserPointer()); }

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
    std::uint64_t h = k.a * 0x9E3779B97F4A7C15ull ^ (k.b + 0x632BE59BD9B4E019ull + (k.a << 6) + (k.a >> 2));
    return static_cast<std::size_t>(h ^ (k.trigger ? 0x5bd1e995u : 0u));
  }
};

inline std::uint64_t ShapeKey(std::uint32_t bodyIndex, int slot) {
  return (std::uint64_t(bodyIndex) << 32) | std::uint32_t(slot);
}

} // namespace PhysicsDetail

struct PhysicsWorld::Impl {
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
    btCollisionShape* Shape() const {
      return direct ? static_cast<btCollisionShape*>(children[0].shape->shape.get()) : compound.get();
    }
  };

  struct Body {
    std::uint32_t generation = 1;
    bool alive = false;
    BodyKind kind = BodyKind::Static;
    int layer = 0;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool detectCollisions = true;
    BodyFreeze freeze;
    glm::vec3 pendingAngularAcceleration{0.0f};
    std::vector<ShapeSlot> shapes;
    // The primary object carries the solid shapes (or the trigger shapes when there are no solid
    // ones) and is what moves; the follower carries the trigger shapes of a body that has both,
    // since Bullet decides contact response per object, not per compound child.
    std::unique_ptr<btRigidBody> primary;
    std::unique_ptr<Part> primaryPart;
    std::unique_ptr<btCollisionObject> follower;
    std::unique_ptr<Part> followerPart;
    bool inWorld = false;
    bool aabbStale = false;
  };

  struct PairState {
    ShapeRef a;
    ShapeRef b;
    std::uint64_t stamp = 0;
    int enterEvent = -1; // index into _enters while this step's points are being gathered
  };

  // Broadphase filter: layers, collision detection, same-body pairs, and no pair of two
  // non-dynamic bodies unless one side is a trigger (those pairs cost much and mean nothing).
  struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
          !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
        return false;
      }
      auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
      auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
      if (o0->getUserIndex() == o1->getUserIndex()) return false;
      // The flags say the kind without a look at the body table: a primary object is static or
      // kinematic exactly when its body is not dynamic; a follower is always flagged kinematic,
      // but it is a trigger, which lets the pair through either way.
      if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) {
        return PhysicsDetail::IsTriggerObject(o0) || PhysicsDetail::IsTriggerObject(o1);
      }
      return true;
    }
  };

  PhysicsSettings settings;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  Filter filter;

  std::vector<Body> bodies;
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

  std::unordered_map<PhysicsDetail::PairKey, PairState, PhysicsDetail::PairKeyHash> pairs;
  std::uint64_t stamp = 0;
  std::vector<ContactEvent> events;
  std::vector<ContactEvent> enters;

  bool recordDebugLines = false;
  std::vector<DebugLine> debugLines;

  explicit Impl(const PhysicsSettings& s);
  ~Impl();

  // --- handles ---
  Body* Find(BodyId id) {
    if (id.index == 0 || id.index > bodies.size()) return nullptr;
    Body& b = bodies[id.index - 1];
    return b.alive && b.generation == id.generation ? &b : nullptr;
  }
  const Body* Find(BodyId id) const { return const_cast<Impl*>(this)->Find(id); }

  Body* Get(BodyId id) {
    Body* b = Find(id);
    assert(b && "PhysicsWorld: stale or null BodyId (the body was destroyed); check IsValid first");
    return b;
  }
  const Body* Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }

  ShapeSlot* GetSlot(Body& b, int shape) {
    bool ok = shape >= 0 && static_cast<std::size_t>(shape) < b.shapes.size() &&
              b.shapes[static_cast<std::size_t>(shape)].used;
    assert(ok && "PhysicsWorld: no shape at that index on this body (removed or never added)");
    return ok ? &b.shapes[static_cast<std::size_t>(shape)] : nullptr;
  }

  std::uint32_t IndexOf(const Body& b) const { return static_cast<std::uint32_t>(&b - bodies.data()); }
  BodyId IdOf(const Body& b) const { return BodyId{IndexOf(b) + 1, b.generation}; }

  ShapeRef RefOf(std::uint32_t bodyIndex, int slot) const {
    const Body& b = bodies[bodyIndex];
    ShapeRef ref{BodyId{bodyIndex + 1, b.generation}, slot, 0};
    if (slot >= 0 && static_cast<std::size_t>(slot) < b.shapes.size())
      ref.userData = b.shapes[static_cast<std::size_t>(slot)].desc.userData;
    return ref;
  }

  // --- world membership (PhysicsWorldBodies.cpp) ---
  // A body resting on one whose shapes change or which goes away would sleep on in the air: wake
  // every moving body whose bounds meet its bounds (a broadphase query, costing what it finds).
  void WakeNeighbours(Body& b);
  void RemoveFromWorld(Body& b);
  void FillPart(Part& part, const Body& b, bool triggers) const;
  void ApplyMotionSettings(Body& b);
  // Rebuilds a body's Bullet objects from its slots and settings and puts them back in the world.
  // Contact pairs are kept in our own table, so pairs that still touch report nothing new.
  void Rebuild(Body& b);
  void SyncFollower(Body& b);

  // Shape slot of compound child `child` of the object.
  static int SlotOf(const btCollisionObject* object, int child) {
    const Part& part = PartOf(object);
    if (part.children.empty()) return -1;
    if (child < 0 || static_cast<std::size_t>(child) >= part.children.size()) child = 0;
    return part.children[static_cast<std::size_t>(child)].slot;
  }

  void DropPairs(std::uint32_t bodyIndex, int slot);

  // --- contacts (PhysicsWorldContacts.cpp) ---
  void TouchPair(const btCollisionObject* o0, int child0, const btCollisionObject* o1, int child1, bool trigger,
                 const btManifoldPoint& point);
  void CollectContacts();

  // --- queries (PhysicsWorldQueries.cpp) ---
  // The proxy's group is the body's layer bit.
  bool QueryAccepts(const btBroadphaseProxy* proxy, LayerMask mask) const;

  static const Part& PartOf(const btCollisionObject* object) {
    return *static_cast<const Part*>(object->getUserPointer());
  }

  void MarkAabbStale(Body& b) {
    if (b.aabbStale) return;
    b.aabbStale = true;
    staleAabbs.push_back(IndexOf(b));
    if (b.kind == BodyKind::Static) ++staticsMovedSinceStep;
  }

  // Queries need every moved AABB; a step only the static ones (Bullet refreshes active objects).
  void FlushAabbs(bool staticOnly);
  // `test(query, shape, shapeWorld)` is the exact test of one candidate shape.
  template <typename Test>
  int Overlap(const btVector3& aabbMin, const btVector3& aabbMax, LayerMask mask, std::span<ShapeRef> out,
              const Test& test);

  void RayLine(glm::vec3 origin, glm::vec3 dir, float reach, bool hit) {
    if (recordDebugLines)
      debugLines.push_back(DebugLine{origin, origin + dir * reach, hit ? DebugLine::Green : DebugLine::Red});
  }
};

} // namespace Engine
