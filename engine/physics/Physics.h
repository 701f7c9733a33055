#pragma once
// Physics of the active scene for game code: queries that answer with colliders, the global
// "queries hit triggers" switch, and installation into the runtime.
// Call from the frame loop (any phase but inside a contact callback's own query is fine too).

#include <optional>
#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

namespace Engine {

class Collider;
class PhysicsScene;

struct ColliderHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Ref<Collider> collider;
};

class Physics {
public:
  // Adds the physics system to the runtime (once), registers the collider and rigid body classes,
  // and loads data/settings/PhysicsSettings.json from the runtime's data folder, which names the
  // layers (Layers) and sets the triggers switch. A bad file fails the install with its one-line
  // error and changes nothing; a missing file leaves every layer colliding with every layer.
  static Result<void> Install(Runtime& runtime);
  // The settings every scene's physics starts from (loaded by Install, or on first use).
  static const PhysicsSettings& Settings();
  static void RegisterTypes();

  // Colliders overlapping the sphere into `out`; returns how many were written (at most
  // out.size(), extras dropped). Allocates nothing once the scene's scratch buffer is that big.
  static int OverlapSphere(const glm::vec3& centre, float radius, std::span<Ref<Collider>> out,
                           LayerMask mask = LayerMask::Everything());
  // The same as raw pointers, null for shapes no collider made, for callers that sift the answer
  // at once: use them within the calling scope, before anything can destroy a collider.
  static int OverlapSphere(const glm::vec3& centre, float radius, std::span<Collider*> out,
                           LayerMask mask = LayerMask::Everything());
  static int OverlapBox(const glm::vec3& centre, const glm::vec3& halfExtents, const glm::quat& rotation,
                        std::span<Ref<Collider>> out, LayerMask mask = LayerMask::Everything());
  static std::optional<ColliderHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            LayerMask mask = LayerMask::Everything());
  // Every collider along the ray into `out`, nearest first (the nearest out.size() kept); returns
  // how many were written. Records one debug line, as Raycast does.
  static int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        std::span<ColliderHit> out, LayerMask mask = LayerMask::Everything());

  // Global, for every scene; starts as PhysicsSettings.json says.
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);

  static PhysicsScene& ActiveScene();
};

} // namespace Engine
