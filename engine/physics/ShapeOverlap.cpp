#include "engine/physics/ShapeOverlap.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace Engine::PhysicsDetail {

namespace {

btVector3 ClosestOnBox(const btVector3& local, const btVector3& half) {
  return btVector3(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                   std::clamp(local.z(), -half.z(), half.z()));
}

btVector3 HalfExtents(const ShapeDesc& shape) {
  return btVector3(shape.size.x, shape.size.y, shape.size.z) * btScalar(0.5);
}

btScalar CapsuleHalfSegment(const ShapeDesc& shape) {
  return std::max(btScalar(0), btScalar(shape.height) * btScalar(0.5) - btScalar(shape.radius));
}

} // namespace

bool SphereOverlapsShape(const btVector3& centre, btScalar radius, const ShapeDesc& shape,
                         const btTransform& shapeWorld) {
  btVector3 local = shapeWorld.invXform(centre);
  switch (shape.type) {
  case ShapeType::Sphere: {
    btScalar reach = radius + shape.radius;
    return local.length2() <= reach * reach;
  }
  case ShapeType::Box: {
    btVector3 d = local - ClosestOnBox(local, HalfExtents(shape));
    return d.length2() <= radius * radius;
  }
  case ShapeType::Capsule: {
    btScalar half = CapsuleHalfSegment(shape);
    btVector3 onAxis(0, std::clamp(local.y(), -half, half), 0);
    btScalar reach = radius + shape.radius;
    return (local - onAxis).length2() <= reach * reach;
  }
  }
  return false;
}

bool BoxOverlapsShape(const btTransform& boxWorld, const btVector3& halfExtents, const ShapeDesc& shape,
                      const btConvexShape& bulletShape, const btTransform& shapeWorld) {
  if (shape.type == ShapeType::Sphere) {
    btVector3 local = boxWorld.invXform(shapeWorld.getOrigin());
    btVector3 d = local - ClosestOnBox(local, halfExtents);
    return d.length2() <= btScalar(shape.radius) * btScalar(shape.radius);
  }
  // Box against box or capsule: GJK on the shapes' cores, then compare with their margins.
  btBoxShape box(halfExtents);
  btScalar smallest = std::min(halfExtents.x(), std::min(halfExtents.y(), halfExtents.z()));
  box.setMargin(std::min(box.getMargin(), smallest * btScalar(0.5)));
  btGjkEpaSolver2::sResults results;
  btVector3 guess = shapeWorld.getOrigin() - boxWorld.getOrigin();
  if (!btGjkEpaSolver2::Distance(&box, boxWorld, &bulletShape, shapeWorld, guess, results)) return true;
  return results.distance <= box.getMargin() + bulletShape.getMargin();
}

} // namespace Engine::PhysicsDetail
