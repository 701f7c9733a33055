/*
 * Stateless helpers that each guard their degenerate input: an empty tween, an input range of zero
 * width, coincident points or a null transform.
 */
#include "utilities/WindrakeSugar.h"

#include "utilities/MathSugar.h"
#include "utilities/MissingArgumentError.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

namespace Quarn::Utilities {

Engine::TweenHandle WindrakeSugar::KillTo0(const Engine::TweenHandle& t) {
  if (t) {
    // The rewind comes first, since Kill ends the tween that performs it.
    t.Goto(0);
    t.Kill(false);
  }
  return {};
}

float WindrakeSugar::DoubleLerp(float data, glm::vec2 input, glm::vec2 output) {
  const float clamped = MathSugar::Clamp(data, input.x, input.y);
  float t = 0;
  // Data 15 with input (10, 20) and output (0, 100) gives t = 0.5 and a result of 50.
  if (input.x != input.y) t = std::clamp((clamped - input.x) / (input.y - input.x), 0.0f, 1.0f);
  return output.x + (output.y - output.x) * t;
}

float WindrakeSugar::AngleBetween360(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 direction = to - from;
  glm::quat rotation(1, 0, 0, 0);
  // Coincident points have no direction and normalizing a zero vector would divide by zero, so the
  // identity rotation stays and the result is 360.
  if (glm::dot(direction, direction) > 1e-12f) rotation = glm::rotation(glm::vec3(0, 1, 0), glm::normalize(direction));
  return 360.0f - Engine::Transform::QuatToEuler(rotation).z;
}

float WindrakeSugar::AngleBetween360(const Engine::Transform* from, const Engine::Transform* to) {
  if (!from || !to) throw MissingArgumentError("AngleBetween360");
  return AngleBetween360(from->Position(), to->Position());
}

} // namespace Quarn::Utilities
