/*
 * Casts single rays and horizontal fans from a transform's position. Both fan functions build each
 * direction with FanDirection and cast through GetHit, one collecting the hits and the other
 * averaging the angles.
 */
#include "utilities/QRay.h"

#include <glm/gtc/quaternion.hpp>

namespace Quarn::Utilities {

std::optional<QRay::Hit> QRay::GetHit(const Engine::Transform& transform, const glm::vec3& direction, float length,
                                      Engine::LayerMask layerMask) {
  return Engine::Physics::Raycast(transform.Position(), direction, length, layerMask);
}

glm::vec3 QRay::FanDirection(const glm::vec3& normal, int i, int raysCount) {
  // With 4 rays the angles are 0, 90, 180 and 270; 360 is left out since it would repeat ray 0.
  const float degrees = 360.0f / static_cast<float>(raysCount) * static_cast<float>(i);
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)) * normal;
}

std::vector<QRay::Hit> QRay::GetHitAngular(const Engine::Transform& transform, const glm::vec3& normal, float length,
                                           Engine::LayerMask layerMask, int raysCount) {
  std::vector<Hit> hits;
  for (int i = 0; i < raysCount; ++i)
    if (auto hit = GetHit(transform, FanDirection(normal, i, raysCount), length, layerMask)) hits.push_back(*hit);
  return hits;
}

std::optional<float> QRay::GetAverageHitAngle(const Engine::Transform& transform, const glm::vec3& normal, float length,
                                              Engine::LayerMask layerMask, int raysCount) {
  float sum = 0.0f;
  int count = 0;
  for (int i = 0; i < raysCount; ++i) {
    if (!IsHit(transform, FanDirection(normal, i, raysCount), length, layerMask)) continue;
    // Must match the angle in FanDirection. With 4 rays and hits at 0 and 270 the mean is 135.
    sum += 360.0f / static_cast<float>(raysCount) * static_cast<float>(i);
    ++count;
  }
  // Also covers a raysCount of 0 or less, where the loop never runs, and avoids dividing by zero.
  if (count == 0) return std::nullopt;
  return sum / static_cast<float>(count);
}

} // namespace Quarn::Utilities
