#pragma once
// Private to engine/physics: exact overlap tests between a query volume and one shape, used after
// the broadphase's AABB pass. Bullet types are fine here; this header is never included outside
// the module's sources.

#include <LinearMath/btTransform.h>

#include "engine/physics/BodyDesc.h"

class btConvexShape;

namespace Engine::PhysicsDetail {

// `shapeWorld` places the shape's own frame (its centre and rotation) in the world.
bool SphereOverlapsShape(const btVector3& centre, btScalar radius, const ShapeDesc& shape,
                         const btTransform& shapeWorld);
// `bulletShape` is the shape's convex Bullet form (used for box-box and box-capsule).
bool BoxOverlapsShape(const btTransform& boxWorld, const btVector3& halfExtents, const ShapeDesc& shape,
                      const btConvexShape& bulletShape, const btTransform& shapeWorld);

} // namespace Engine::PhysicsDetail
