/*
 * Does the planar-angle, facing, nearest-object and averaging work behind the small inline
 * helpers. The functions keep no state of their own; the facing ones change the transform passed
 * as origin, the others hand back a value. Averages and nearest searches reject an empty list
 * first, and the player is looked up afresh on each call.
 */
#include "utilities/MathSugar.h"

#include "core/CommonGameplayFacade.h"

#include <glm/gtc/quaternion.hpp>

namespace Quarn::Utilities {

float MathSugar::Angle360(glm::vec2 p1, glm::vec2 p2, glm::vec2 o) {
  glm::vec2 u = p1;
  glm::vec2 v = p2;
  // An origin shorter than 1e-5 counts as zero, and the points are used as they are.
  if (glm::dot(o, o) >= 1e-10f) {
    u = p1 - o;
    v = p2 - o;
  }
  auto normalise = [](glm::vec2 w) {
    const float length = glm::length(w);
    return length > 1e-5f ? w / length : glm::vec2(0);
  };
  u = normalise(u);
  v = normalise(v);
  const double d = std::sqrt(static_cast<double>(glm::dot(u, u)) * glm::dot(v, v));
  // A point within 1e-5 of the origin was normalised to zero, so it has no direction and the angle
  // is 0.
  if (d < 1e-15) return 0.0f;
  // Rounding can push the quotient just past 1, where acos would give NaN.
  const double cosine = std::clamp(static_cast<double>(glm::dot(u, v)) / d, -1.0, 1.0);
  const float angle = static_cast<float>(std::acos(cosine) * 57.29578);
  // acos gives only 0 to 180, so the sign of the cross product picks the side: from (1, 0) to (0,
  // -1) it is -1, and 90 becomes 270. The fmod turns a full 360 into 0.
  if (u.x * v.y - u.y * v.x >= 0) return angle;
  return std::fmod(360.0f - angle, 360.0f);
}

glm::vec3 MathSugar::AngleToVector(glm::vec3 angle, const Engine::Transform& t) {
  return Engine::Transform::EulerToQuat(angle) * t.Forward();
}

void MathSugar::LookAtOnlyY(Engine::Transform& origin, const Engine::Transform& lookAtTarget, float offsetY) {
  glm::vec3 target = lookAtTarget.Position();
  target.y = origin.Position().y;
  origin.LookAt(target);
  // Read after LookAt, so the offset adds to the new heading.
  glm::vec3 euler = origin.EulerAngles();
  euler.y += offsetY;
  origin.SetEulerAngles(euler);
}

void MathSugar::LookAtOnlyY(Engine::Transform& origin, glm::vec3 lookAtTarget, std::optional<glm::vec3> axis) {
  lookAtTarget.y = origin.Position().y;
  if (axis)
    origin.LookAt(lookAtTarget, *axis);
  else
    origin.LookAt(lookAtTarget);
}

Engine::Transform* MathSugar::Closest(glm::vec3 from, const std::vector<Engine::Transform*>& to) {
  if (to.empty()) throw std::invalid_argument("Closest: the collection is empty");
  // Stays the answer if no distance compares below the float maximum.
  Engine::Transform* best = to.front();
  float bestDistance = std::numeric_limits<float>::max();
  for (Engine::Transform* element : to) {
    const glm::vec3 delta = element->Position() - from;
    const float distance = glm::dot(delta, delta);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = element;
    }
  }
  return best;
}

glm::vec3 MathSugar::AveragePosition(const std::vector<Engine::Transform*>& transforms) {
  if (transforms.empty()) throw std::invalid_argument("AveragePosition: no transforms");
  glm::vec3 sum(0);
  for (const Engine::Transform* t : transforms) sum += t->Position();
  return sum / static_cast<float>(transforms.size());
}

glm::vec3 MathSugar::Average(const std::vector<glm::vec3>& vectors) {
  if (vectors.empty()) throw std::invalid_argument("Average: no vectors");
  glm::vec3 sum(0);
  for (const glm::vec3& v : vectors) sum += v;
  return sum / static_cast<float>(vectors.size());
}

float MathSugar::DistanceToPlayer(const Engine::Transform& t) {
  Core::Player* player = Core::CommonGameplayFacade::_player();
  if (!player) throw std::runtime_error("DistanceToPlayer: there is no Player in the scene");
  return DistanceTo(t, player->GetTransform());
}

} // namespace Quarn::Utilities
