#pragma once
// What a virtual camera asks the real camera to show: a pose and a lens. The brain blends two
// of these while it hands over from one virtual camera to the next.
// Plain values; any thread.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class FieldVisitor;

// The optics of a virtual camera, copied onto the real Camera by the brain.
struct CameraLens {
  float fieldOfView = 60; // vertical, degrees
  float nearPlane = 0.1f;
  float farPlane = 300;

  void VisitFields(FieldVisitor& visitor);
};

struct CameraState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  CameraLens lens;

  glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
};

// The state `weight` of the way from `from` to `to` (0 gives `from`, 1 gives `to`): positions and
// lens values interpolate linearly, rotations along the shorter arc.
CameraState BlendStates(const CameraState& from, const CameraState& to, float weight);

// Share of the remaining gap that a damped value closes in `deltaTime`, for a damping time in
// seconds: after `dampTime` seconds 99 % of a step is closed, whatever the frame rate (the
// residual decays exponentially). A damping time of 0 or less closes it all; no time, nothing.
float DampFactor(float dampTime, float deltaTime);

// The rotation whose forward (+Z) is `forward` and whose up is as close to `up` as it can be.
// A zero `forward` gives identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

} // namespace Engine
