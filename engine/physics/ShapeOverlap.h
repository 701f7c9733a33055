#pragma once
// Private to engine/physics: what a query needs of one shape, and the exact overlap tests between
// a query volume and one shape, used after the broadphase's AABB pass. Bullet types are fine
// here; this header is never included outside the module's sources.

#include <algorithm>

#include <LinearMath/btTransform.h>

#include "engine/physics/BodyDesc.h"
#include "engine/physics/ShapeRef.h"

class btConvexShape;

namespace Engine::PhysicsDetail {

// One shape as queries see it: its exact geometry from its ShapeDesc (not Bullet's, which keeps
// a minimum size and a margin) and the reference a hit reports. Each Bullet shape of a world
// carries one, reached through the shape's user pointer, so a query reads nothing per candidate
// beyond the collision object and its shape.
struct QueryShape {
  btVector3 halfExtents{0, 0, 0}; // box
  btScalar radius = 0;            // sphere and capsule
  btScalar halfSegment = 0;       // capsule: from its centre to the centre of either cap
  ShapeType type = ShapeType::Sphere;
  ShapeRef ref; // kept current with the shape's userData

  void Describe(const ShapeDesc& desc) {
    type = desc.type;
    halfExtents = btVector3(desc.size.x, desc.size.y, desc.size.z) * btScalar(0.5);
    radius = desc.radius;
    halfSegment = std::max(btScalar(0), btScalar(desc.height) * btScalar(0.5) - btScalar(desc.radius));
    ref.userData = desc.userData;
  }
};

inline btVector3 ClosestOnBox(const btVector3& local, const btVector3& half) {
  return btVector3(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                   std::clamp(local.z(), -half.z(), half.z()));
}

// `shapeWorld` places the shape's own frame (its centre and rotation) in the world.
inline bool SphereOverlapsShape(const btVector3& centre, btScalar radius, const QueryShape& shape,
                                const btTransform& shapeWorld) {
  btVector3 local = shapeWorld.invXform(centre);
  switch (shape.type) {
  case ShapeType::Sphere: {
    btScalar reach = radius + shape.radius;
    return local.length2() <= reach * reach;
  }
  case ShapeType::Box: {
    btVector3 d = local - ClosestOnBox(local, shape.halfExtents);
    return d.length2() <= radius * radius;
  }
  case ShapeType::Capsule: {
    btVector3 onAxis(0, std::clamp(local.y(), -shape.halfSegment, shape.halfSegment), 0);
    btScalar reach = radius + shape.radius;
    return (local - onAxis).length2() <= reach * reach;
  }
  }
  return false;
}

// `bulletShape` is the shape's convex Bullet form (used for box-box and box-capsule).
bool BoxOverlapsShape(const btTransform& boxWorld, const btVector3& halfExtents, const QueryShape& shape,
                      const btConvexShape& bulletShape, const btTransform& shapeWorld);

} // namespace Engine::PhysicsDetail
