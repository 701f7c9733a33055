#pragma once
// Physics colliders as input of a navigation bake: every active, enabled, solid collider on an
// object of the layer mask joins the bake as walkable geometry (flat tops become ground, tall
// sides block), the way a NavMeshSurface bakes "the ground": box colliders as their oriented
// boxes, spheres and capsules as the boxes that bound them. Triggers and colliders that move
// with a dynamic rigid body are left out (they are not ground). What is baked is where the
// colliders stand at the call; moving them later changes nothing until the next bake.
// Frame-loop thread only.

#include "engine/scene/Layers.h"

namespace Engine {

class NavMeshBuilder;
class Scene;
class Collider;

class NavMeshColliderSource {
public:
  // Adds the colliders of `scene` on `mask`; returns how many were added.
  static int AddTo(NavMeshBuilder& builder, const Scene& scene, LayerMask mask);
  // True when `collider` would join a bake on `mask`.
  static bool Accepts(const Collider& collider, LayerMask mask);
};

} // namespace Engine
