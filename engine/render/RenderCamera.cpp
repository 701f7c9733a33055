/*
 * Turns a camera's pose and lens values into left-handed view and GL projection matrices.
 */
#include "engine/render/RenderCamera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

glm::mat4 RenderCamera::ViewMatrix() const { return glm::lookAtLH(position, position + Forward(), Up()); }

glm::mat4 RenderCamera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

glm::quat RenderCamera::LookRotation(glm::vec3 from, glm::vec3 to) {
  // The two points must differ, as a zero vector has no direction.
  const glm::vec3 direction = glm::normalize(to - from);
  // Looking almost straight up or down, world Y is no usable up vector, so Z replaces it.
  const glm::vec3 up = std::abs(direction.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  return glm::quatLookAtLH(direction, up);
}

} // namespace Engine
