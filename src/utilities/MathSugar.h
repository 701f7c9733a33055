#pragma once
// MathSugar: small geometric helpers. The Closest family keeps the earlier element on ties and
// throws std::invalid_argument on an empty collection (callers ensure at least one element), as do
// Average and AveragePosition. Pointers passed in must be live for the call. Frame-loop thread only.

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Quarn::Utilities {

class MathSugar {
public:
  static float Max(glm::vec2 v) { return std::max(v.x, v.y); }
  static bool Between(float i, float a, float b) { return a <= i && i <= b; }
  // Tested against min first: min if value < min, else max if value > max, else value.
  static float Clamp(float value, float min, float max) { return value < min ? min : value > max ? max : value; }
  static int Clamp(int value, int min, int max) { return value < min ? min : value > max ? max : value; }
  static float Clamp(float value, glm::vec2 v) { return Clamp(value, v.x, v.y); }
  static float SignedClamp(float value, float range) { return Clamp(value, -range, range); }
  static glm::vec3 SignedClamp(glm::vec3 value, glm::vec3 limits) {
    return {SignedClamp(value.x, limits.x), SignedClamp(value.y, limits.y), SignedClamp(value.z, limits.z)};
  }
  static float LimitMax(float value, float max) { return std::min(value, max); }
  static int LimitMax(int value, int max) { return std::min(value, max); }
  static float LimitMin(float value, float min) { return std::max(value, min); }
  static int LimitMin(int value, int min) { return std::max(value, min); }
  static float Abs(float value) { return std::abs(value); }
  // H + (H - L) * factor, H the larger and L the smaller of min and max.
  static float FactorRange(float factor, float min, float max) {
    const float high = std::max(min, max);
    const float low = std::min(min, max);
    return high + (high - low) * factor;
  }
  static glm::vec3 SetY(glm::vec3 v, float value) { return {v.x, value, v.z}; }
  static float DistanceTo(glm::vec3 from, glm::vec3 to) { return glm::distance(from, to); }
  static float DistanceTo(const Engine::Transform& from, const Engine::Transform& to) {
    return glm::distance(from.Position(), to.Position());
  }
  static bool InRange(const Engine::Transform& from, glm::vec3 to, float d) {
    const glm::vec3 delta = from.Position() - to;
    return glm::dot(delta, delta) < d * d;
  }
  static bool InRange(const Engine::Transform& from, const Engine::Transform& to, float d) {
    return InRange(from, to.Position(), d);
  }
  static bool InRangeIgnoreY(const Engine::Transform& from, glm::vec3 to, float d) {
    const glm::vec2 delta(from.Position().x - to.x, from.Position().z - to.z);
    return glm::length(delta) < d;
  }
  static bool InRangeIgnoreY(const Engine::Transform& from, const Engine::Transform& to, float d) {
    return InRangeIgnoreY(from, to.Position(), d);
  }

  // Counter-clockwise angle in degrees, in [0, 360), from p1 - o to p2 - o.
  static float Angle360(glm::vec2 p1, glm::vec2 p2, glm::vec2 o = glm::vec2(0));
  // t's forward direction rotated by the Euler angles (degrees).
  static glm::vec3 AngleToVector(glm::vec3 angle, const Engine::Transform& t);
  // Faces the target's position taken at origin's own height, then turns offsetY degrees about Y.
  static void LookAtOnlyY(Engine::Transform& origin, const Engine::Transform& lookAtTarget, float offsetY = 0);
  // Faces the point taken at origin's own height, with `axis` as up when given.
  static void LookAtOnlyY(Engine::Transform& origin, glm::vec3 lookAtTarget, std::optional<glm::vec3> axis);

  static Engine::Transform* Closest(glm::vec3 from, const std::vector<Engine::Transform*>& to);
  static Engine::Transform* Closest(const Engine::Transform& from, const std::vector<Engine::Transform*>& to) {
    return Closest(from.Position(), to);
  }
  template <typename C>
  requires std::is_base_of_v<Engine::Component, C>
  static C* Closest(glm::vec3 from, const std::vector<C*>& to) {
    if (to.empty()) throw std::invalid_argument("Closest: the collection is empty");
    C* best = to.front();
    float bestDistance = std::numeric_limits<float>::max();
    for (C* element : to) {
      const glm::vec3 delta = element->GetTransform().Position() - from;
      const float distance = glm::dot(delta, delta);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = element;
      }
    }
    return best;
  }
  template <typename C>
  requires std::is_base_of_v<Engine::Component, C>
  static C* Closest(const Engine::Transform& from, const std::vector<C*>& to) { return Closest(from.Position(), to); }

  // Of the colliders (absent ones skipped), the T on the nearest one's object that has a T.
  template <typename T> static T* ClosestOfType(glm::vec3 from, const std::vector<Engine::Collider*>& to) {
    if (to.empty()) throw std::invalid_argument("ClosestOfType: the collection is empty");
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Engine::Collider* collider : to) {
      if (!collider || collider->IsDestroyPending()) continue;
      const glm::vec3 delta = collider->GetTransform().Position() - from;
      const float distance = glm::dot(delta, delta);
      T* candidate = collider->GetGameObject().GetComponent<T>();
      if (distance < bestDistance && candidate) {
        bestDistance = distance;
        best = candidate;
      }
    }
    return best;
  }

  static glm::vec3 AveragePosition(const std::vector<Engine::Transform*>& transforms);
  static glm::vec3 Average(const std::vector<glm::vec3>& vectors);
  // Distance from t to CommonGameplayFacade::_player(); throws std::runtime_error without a player.
  static float DistanceToPlayer(const Engine::Transform& t);
};

} // namespace Quarn::Utilities
