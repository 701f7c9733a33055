/*
 * Answers overlap and ray queries against the physics world. A query first refreshes the bounding
 * boxes of bodies moved since the last flush, then lets the broadphase propose candidates and
 * drops those refused by layer or trigger state. Overlaps decide each remaining shape with an
 * exact geometric test and write references into the caller's span. Rays use Bullet's ray test,
 * turn its results into RaycastHit records and pass the ray to RayLine, cut at the nearest hit.
 */
#include "engine/physics/PhysicsWorldImpl.h"

namespace Engine {

using namespace PhysicsDetail;

// The group holds the body's layer bit, so layer 3 passes a mask of 8 or 9 but not 4. Triggers are
// then refused unless the settings let queries hit them.
bool PhysicsWorld::Impl::QueryAccepts(const btBroadphaseProxy* proxy, LayerMask mask) const {
  if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask.value)) return false;
  return settings.queriesHitTriggers || !IsTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

void PhysicsWorld::Impl::FlushAabbs(bool staticOnly) {
  // With many moved statics, Bullet's tree broadphase puts off pair finding instead of searching
  // for pairs at each box update.
  broadphase.m_deferedcollide = staticsMovedSinceStep >= kCrowdPairing;
  for (std::uint32_t index : staleAabbs) {
    Body& b = bodies[index];
    // The list may name a body that has died, or one already refreshed earlier in this loop.
    if (!b.alive || !b.aabbStale) continue;
    b.aabbStale = false;
    // The mark is already cleared at this point and the list is emptied below, so a caller passing
    // true must have the boxes of moving bodies refreshed by other means.
    if (staticOnly && b.kind != BodyKind::Static) continue;
    world.updateSingleAabb(b.primary.get());
    if (b.follower) world.updateSingleAabb(b.follower.get());
  }
  staleAabbs.clear();
}

// Returns how many references were written. The given AABB only selects candidates and `test`
// decides. Results are per shape, so one compound body can fill several entries, and they come in
// broadphase order, not by distance.
template <typename Test>
int PhysicsWorld::Impl::Overlap(const btVector3& aabbMin, const btVector3& aabbMax, LayerMask mask,
                                std::span<ShapeRef> out, const Test& test) {
  FlushAabbs(false);
  struct Callback : btBroadphaseAabbCallback {
    std::span<ShapeRef> out;
    const Test* test = nullptr;
    std::uint32_t mask = 0;
    bool hitTriggers = false;
    std::size_t count = 0;
    // False once `out` is full.
    bool Report(const btCollisionShape& shape, const btTransform& shapeWorld) {
      const PhysicsDetail::QueryShape& query = QueryOf(shape);
      // The cast requires each lone shape and each compound child to be convex.
      if (!(*test)(query, static_cast<const btConvexShape&>(shape), shapeWorld)) return true;
      // Reached with a full span only inside a compound: with room for 2, the third matching child
      // ends the loop.
      if (count >= out.size()) return false;
      out[count++] = query.ref;
      return true;
    }
    bool process(const btBroadphaseProxy* proxy) override {
      // Does not rely on the broadphase stopping after a false: later candidates leave here before
      // any exact test.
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
        // Child transforms are relative to the body, so they are combined with its pose to place
        // the child in the world.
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

int PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask, std::span<ShapeRef> out) const {
  // A negative radius has to be refused, because the exact tests square it and -1 would act like 1
  // against a box. Zero is allowed and tests a point.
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
  // Flat, zero or negative extents are raised to kMinExtent, so the box keeps some volume.
  btVector3 half = ToBt(glm::max(halfExtents, glm::vec3(kMinExtent)));
  // World AABB of the turned box: sum of the absolute basis columns scaled by the half extents.
  const btMatrix3x3& basis = box.getBasis();
  // For half extents (2, 1, 1) turned 90 degrees about z, the reach becomes (1, 2, 1).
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
  // A direction this short cannot be normalised reliably. Otherwise its size is irrelevant, since
  // `length` alone sets the reach.
  if (dirLength < 1e-6f || length <= 0) return std::nullopt;
  glm::vec3 dir = direction / dirLength;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);

  // Bullet's closest-hit callback does not keep which child of a compound was hit, so this one
  // records it as well.
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    const Impl* impl = nullptr;
    LayerMask mask;
    int child = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return impl->QueryAccepts(proxy, mask); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      // For a compound, Bullet passes the child index in m_triangleIndex; a lone convex shape
      // comes without shape info and counts as child 0. Bullet reports only hits nearer than the
      // last, so the final value belongs to the closest one.
      child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
      return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
  };
  // Without this, a body moved since the last flush would be looked for at its old place.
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
  // The fraction runs from 0 at `from` to 1 at `to`, which are `length` apart: 0.25 of 40 is a
  // distance of 10.
  hit.distance = callback.m_closestHitFraction * length;
  auto bodyIndex = static_cast<std::uint32_t>(callback.m_collisionObject->getUserIndex());
  // The object's user index is its body's index; SlotOf turns the child's position into the shape
  // index that the reference carries.
  hit.shape = w.RefOf(bodyIndex, w.SlotOf(callback.m_collisionObject, callback.child));
  w.RayLine(origin, dir, hit.distance, true);
  return hit;
}

// Fills `out` with the nearest hits, sorted by distance, and returns their number. Hits beyond the
// span's size are dropped without being counted.
int PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float length, LayerMask mask,
                             std::span<RaycastHit> out) {
  Impl& w = *_impl;
  float dirLength = glm::length(direction);
  if (out.empty() || dirLength < 1e-6f || length <= 0) return 0;
  glm::vec3 dir = direction / dirLength;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);

  // Unlike the closest-hit callback, it leaves m_closestHitFraction at its initial value, so
  // Bullet does not shorten the ray after a hit and goes on to report farther ones.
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
      // Bullet says whether the normal is already in world space; if not, the object's rotation
      // turns it.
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
        // Finds the farthest kept hit. With room for 2 and hits at 3 and 8, a new one at 5
        // replaces the 8 and one at 9 is dropped.
        at = 0;
        for (std::size_t i = 1; i < out.size(); ++i) {
          if (out[i].distance > out[at].distance) at = i;
        }
        if (out[at].distance <= hit.distance) return m_closestHitFraction;
      }
      out[at] = hit;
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
  // Hits arrive and are replaced in no useful order. Only the first `count` entries are sorted, as
  // the rest of the span was not written.
  std::sort(out.begin(), out.begin() + callback.count,
            [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  w.RayLine(origin, dir, callback.count > 0 ? out[0].distance : length, callback.count > 0);
  return callback.count;
}

void PhysicsWorld::SetRecordDebugLines(bool on) { _impl->recordDebugLines = on; }

} // namespace Engine
