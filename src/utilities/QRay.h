#pragma once
// QRay: ray casts from a transform's position, single, forward and in a horizontal fan. No state.
//
// Every cast goes through Engine::Physics::Raycast on the active scene, which records a debug line
// while the scene's physics records them: green from the origin up to the hit, red along the whole
// length when nothing was hit. CoreSettings::raycastDebugPauseEnabled pauses an editor session;
// this platform has no editor, so the switch is read by nothing here.
// The fan turns `normal` about the world's vertical axis by 360 / raysCount x i degrees
// (a positive turn moves +Z towards +X). Frame-loop thread only.

#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace Quarn::Utilities {

class QRay {
public:
  using Hit = Engine::ColliderHit;

  static std::optional<Hit> GetHit(const Engine::Transform& transform, const glm::vec3& direction, float length,
                                   Engine::LayerMask layerMask);
  static std::optional<Hit> GetForwardHit(const Engine::Transform& transform, float length,
                                          Engine::LayerMask layerMask) {
    return GetHit(transform, transform.Forward(), length, layerMask);
  }
  static bool IsHit(const Engine::Transform& transform, const glm::vec3& direction, float length,
                    Engine::LayerMask layerMask) {
    return GetHit(transform, direction, length, layerMask).has_value();
  }
  static bool IsForwardHit(const Engine::Transform& transform, float length, Engine::LayerMask layerMask) {
    return GetForwardHit(transform, length, layerMask).has_value();
  }

  // The hits of the fan's rays that hit, in ray order.
  static std::vector<Hit> GetHitAngular(const Engine::Transform& transform, const glm::vec3& normal, float length,
                                        Engine::LayerMask layerMask, int raysCount = 10);
  // Plain mean (no wrap-around) of the angles, in degrees, of the fan's rays that hit; none when
  // no ray hits.
  static std::optional<float> GetAverageHitAngle(const Engine::Transform& transform, const glm::vec3& normal,
                                                 float length, Engine::LayerMask layerMask, int raysCount = 10);
  static bool IsHitAngular(const Engine::Transform& transform, const glm::vec3& normal, float length,
                           Engine::LayerMask layerMask, int raysCount = 10) {
    return !GetHitAngular(transform, normal, length, layerMask, raysCount).empty();
  }

  // The direction of ray i of a fan of raysCount.
  static glm::vec3 FanDirection(const glm::vec3& normal, int i, int raysCount);
};

} // namespace Quarn::Utilities
