/*
 * Builds the offsets of punches and shakes as key lists, and evaluates such lists and jump arcs at
 * a given time. PunchKeys and ShakeKeys put a zero key at both ends, which is what brings the
 * motion back to rest. SampleMotion then spreads the keys evenly over 0..1.
 */
#include "engine/tween/Motions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace Engine {

MotionKeys PunchKeys(const glm::vec3& punch, int vibrato, float elasticity) {
  const int swings = std::max(1, vibrato);
  const float back = std::clamp(elasticity, 0.0f, 1.0f);
  MotionKeys keys;
  keys.reserve(static_cast<size_t>(swings) + 2);
  keys.emplace_back(0.0f);
  for (int i = 0; i < swings; ++i) {
    const float strength = static_cast<float>(swings - i) / static_cast<float>(swings);
    // With 4 swings and elasticity 0.5 the factors are 1, -0.375, 0.5 and -0.125.
    keys.push_back(punch * (i % 2 == 0 ? strength : -strength * back));
  }
  keys.emplace_back(0.0f);
  return keys;
}

MotionKeys ShakeKeys(const glm::vec3& strength, float duration, int vibrato, float randomness, bool fadeOut,
                     const std::function<float()>& random01) {
  const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  const float turn = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
  auto randomDirection = [&] {
    // Uniform on the sphere: z uniform in [-1, 1], longitude uniform.
    const float z = random01() * 2 - 1;
    const float a = random01() * 2 * std::numbers::pi_v<float>;
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return glm::vec3(r * std::cos(a), r * std::sin(a), z);
  };
  MotionKeys keys;
  keys.reserve(static_cast<size_t>(count) + 2);
  keys.emplace_back(0.0f);
  glm::vec3 direction = randomDirection();
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      // A turn of 0 reverses the last direction, 1 takes the random one. A blend can nearly cancel
      // out, and then the plain reversal avoids dividing by almost zero.
      glm::vec3 next = glm::mix(-direction, randomDirection(), turn);
      const float length = glm::length(next);
      direction = length > 1e-4f ? next / length : -direction;
    }
    const float fade = fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
    keys.push_back(direction * strength * fade);
  }
  keys.emplace_back(0.0f);
  return keys;
}

glm::vec3 SampleMotion(const MotionKeys& keys, float t, bool smooth) {
  if (keys.size() < 2) return glm::vec3(0);
  const float segments = static_cast<float>(keys.size() - 1);
  const float x = std::clamp(t, 0.0f, 1.0f) * segments;
  // At t = 1, x equals the segment count; the min keeps the last segment, with u = 1, instead of
  // reading past the keys.
  const size_t index = std::min(keys.size() - 2, static_cast<size_t>(x));
  float u = x - static_cast<float>(index);
  if (smooth) u = 0.5f - 0.5f * std::cos(u * std::numbers::pi_v<float>);
  return glm::mix(keys[index], keys[index + 1], u);
}

float JumpArc(float t, int jumps) {
  const int n = std::max(1, jumps);
  const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(n);
  float u = x - std::floor(x);
  if (x >= static_cast<float>(n)) u = 0;
  // Peaks at 1 for u = 0.5: with 2 jumps, t = 0.25 is the top of the first arc.
  return 4 * u * (1 - u);
}

} // namespace Engine
