/*
 * Tests a box against one shape: a sphere by its distance to the nearest point of the box, a box
 * or capsule through Bullet's GJK. Touching counts as overlap.
 */
#include "engine/physics/ShapeOverlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace Engine::PhysicsDetail {

bool BoxOverlapsShape(const btTransform& boxWorld, const btVector3& halfExtents, const QueryShape& shape,
                      const btConvexShape& bulletShape, const btTransform& shapeWorld) {
  if (shape.type == ShapeType::Sphere) {
    btVector3 local = boxWorld.invXform(shapeWorld.getOrigin());
    btVector3 d = local - ClosestOnBox(local, halfExtents);
    return d.length2() <= shape.radius * shape.radius;
  }
  // Box against box or capsule: GJK on the shapes' cores, then compare with their margins.
  btBoxShape box(halfExtents);
  // The margin is taken out of the box's own size, so it must stay below the smallest half extent:
  // 0.02 allows at most 0.01, which leaves a core of 0.01.
  btScalar smallest = std::min(halfExtents.x(), std::min(halfExtents.y(), halfExtents.z()));
  box.setMargin(std::min(box.getMargin(), smallest * btScalar(0.5)));
  btGjkEpaSolver2::sResults results;
  btVector3 guess = shapeWorld.getOrigin() - boxWorld.getOrigin();
  // Distance also returns false when the cores intersect, where there is no gap to compare.
  if (!btGjkEpaSolver2::Distance(&box, boxWorld, &bulletShape, shapeWorld, guess, results)) return true;
  return results.distance <= box.getMargin() + bulletShape.getMargin();
}

} // namespace Engine::PhysicsDetail
