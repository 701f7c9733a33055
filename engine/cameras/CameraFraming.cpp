/*
 * Works out how far a framing camera stands from its target and exposes the tuning fields to a
 * visitor. The distance depends only on the arguments and the public fields, and nothing is
 * cached, so field changes count from the next call.
 */
#include "engine/cameras/CameraFraming.h"

#include "engine/cameras/TargetGroup.h"
#include "engine/scene/FieldVisitor.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CameraFraming::DistanceFor(const BoundingSphere& target, const CameraLens& lens, float aspect) const {
  if (target.radius <= 0) return cameraDistance;
  const float tanHalfVertical = std::tan(glm::radians(glm::clamp(lens.fieldOfView, 1.0f, 179.0f)) * 0.5f);
  const float tanHalfHorizontal = tanHalfVertical * std::max(aspect, 1e-3f);
  // The sphere may fill `groupFramingSize` of the narrower half-extent of the view.
  const float size = glm::clamp(groupFramingSize, 0.01f, 1.0f);
  // The view's edge touches the sphere at a tangent, hence the sine below. With 60 degrees, aspect
  // 0.5625, size 0.8 and radius 5, the half angle is about 14.6 degrees and the fit about 19.9.
  const float halfAngle = std::atan(size * std::min(tanHalfVertical, tanHalfHorizontal));
  const float fit = target.radius / std::sin(halfAngle);
  // The upper bound is raised to `cameraDistance` because std::clamp needs its bounds in order.
  return std::clamp(fit, cameraDistance, std::max(maximumDistance, cameraDistance));
}

void CameraFraming::VisitFields(FieldVisitor& visitor) {
  visitor.Field("_cameraDistance", cameraDistance);
  visitor.Field("_damping", damping);
  visitor.Field("_trackedObjectOffset", trackedObjectOffset);
  visitor.Field("_groupFramingSize", groupFramingSize);
  visitor.Field("_maximumDistance", maximumDistance);
}

} // namespace Engine
