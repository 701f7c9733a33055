/*
 * Holds the pose arithmetic shared by the rig: blending two states, turning a damping time into a
 * per-frame share, and building a rotation from a direction. The functions keep no state, and the
 * rotations computed here are normalised so that repeated use does not let their length drift.
 */
#include "engine/cameras/CameraState.h"

#include "engine/scene/FieldVisitor.h"

#include <cmath>

namespace Engine {

void CameraLens::VisitFields(FieldVisitor& visitor) {
  visitor.Field("_fieldOfView", fieldOfView);
  visitor.Field("_nearPlane", nearPlane);
  visitor.Field("_farPlane", farPlane);
}

CameraState BlendStates(const CameraState& from, const CameraState& to, float weight) {
  const float w = glm::clamp(weight, 0.0f, 1.0f);
  CameraState result;
  result.position = glm::mix(from.position, to.position, w);
  result.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, w));
  result.lens.fieldOfView = glm::mix(from.lens.fieldOfView, to.lens.fieldOfView, w);
  result.lens.nearPlane = glm::mix(from.lens.nearPlane, to.lens.nearPlane, w);
  result.lens.farPlane = glm::mix(from.lens.farPlane, to.lens.farPlane, w);
  return result;
}

float DampFactor(float dampTime, float deltaTime) {
  if (dampTime <= 0.0f) return 1.0f;
  if (deltaTime <= 0.0f) return 0.0f;
  // ln(100): the residual after dampTime seconds is exp(-ln 100) = 1 %.
  constexpr float kRate = 4.60517019f;
  // With a time of 1 second and frames of 1/60 second each step closes about 7.4 % of the gap, and
  // 60 such steps leave 1 %.
  return 1.0f - std::exp(-kRate * deltaTime / dampTime);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = glm::normalize(forward);
  // This operand order gives +X for up +Y and forward +Z, matching the column order of the matrix
  // below.
  glm::vec3 right = glm::cross(up, f);
  // Looking straight along `up`: any right axis will do, pick one that is stable.
  if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, 1), f);
  // Reached when `forward` itself lies along z, where the first fallback is zero as well.
  if (glm::dot(right, right) < 1e-12f) right = glm::vec3(1, 0, 0);
  right = glm::normalize(right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(f, right), f)));
}

} // namespace Engine
