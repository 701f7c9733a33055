#pragma once
// QMath: the framework's random numbers and numeric tests. Every random draw of the game goes
// through one process-wide generator, seeded once per application start (see
// persistence/RandomSeeding.h); draws are consumed in call order, so a run with the same seed and
// the same calls gives the same numbers. Float draws are uniform with both bounds included (the
// bounds may come in either order). Integer draws round a float draw to the nearest integer with
// halves going to even, so for min < max the two end values are half as likely as the inner ones.
// Frame-loop thread only: the generator is not thread-safe.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace Engine {
class Transform;
class BoxCollider;
} // namespace Engine

namespace Quarn::Utilities {

class QMath {
public:
  // Restarts the generator's sequence from `seed`.
  static void Seed(std::uint32_t seed);

  static float Random(float min, float max);
  static float RandomFloat(glm::vec2 range) { return Random(range.x, range.y); }
  static float RandomByAmplitude(float a) { return Random(-a, a); }
  static int Random(int min, int max);
  // Each component is first cut to an integer toward zero.
  static int RandomInt(glm::vec2 range);
  static int RandomSign();
  // The sign RandomSign gives for a draw in [0, 1]: +1 above 0.5, else -1.
  static int SignOf(float draw) { return draw > 0.5f ? 1 : -1; }

  static glm::vec3 RandomPointInsideBox(float x, float y, float z, bool includeNegative = true);
  static glm::vec3 RandomPointInsideBox(float a, bool includeNegative = true) {
    return RandomPointInsideBox(a, a, a, includeNegative);
  }
  static glm::vec3 RandomPointInsideBox2D(float a, bool includeNegative = true) {
    return RandomPointInsideBox(a, a, 0.0f, includeNegative);
  }
  static glm::vec3 RandomPointInsideBox(glm::vec3 a, glm::vec3 b);
  // Position + the box's centre + a point within ± half its size; rotation and scale not applied.
  static glm::vec3 RandomPointInsideBoxCollider(const Engine::Transform& transform, const Engine::BoxCollider& box);
  // Euler angles (degrees) each uniform in [-360, 360].
  static glm::quat RandomRotation();

  // Nearest integer; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4).
  static int Round(float val);
  // a + b, held at the nearest end of the 64-bit range instead of wrapping past it.
  static std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
  static bool Almost(float a, float b, float tolerance = 0.01f);
  static bool AlmostZero(float a, float tolerance = 0.01f);
  static bool Almost(glm::vec3 a, glm::vec3 b, float threshold = 0.01f);
  static glm::vec3 Multiply(glm::vec3 a, glm::vec3 b) { return a * b; }
};

} // namespace Quarn::Utilities
