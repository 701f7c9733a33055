/*
 * Produces the random numbers, plus rounding, saturating addition and tolerance tests. The random
 * functions all end in the float Random, which takes one draw from a shared generator, so the
 * number and order of calls decide the whole sequence. Seed must come before the draws it is meant
 * to fix.
 */
#include "utilities/QMath.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <limits>

#include <cmath>
#include <random>

namespace Quarn::Utilities {

namespace {
// Built on first use with seed 0, so draws made before Seed are repeatable too.
std::mt19937& Generator() {
  static std::mt19937 generator(0);
  return generator;
}
} // namespace

void QMath::Seed(std::uint32_t seed) { Generator().seed(seed); }

float QMath::Random(float min, float max) {
  // Dividing by the largest draw (not one past it) puts both bounds in the range.
  const double unit = static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * unit);
}

// For 1 to 3, floats below 1.5 give 1, 1.5 to 2.5 give 2 and the rest 3: about a quarter, a half
// and a quarter.
int QMath::Random(int min, int max) { return Round(Random(static_cast<float>(min), static_cast<float>(max))); }

int QMath::RandomInt(glm::vec2 range) {
  return Random(static_cast<int>(std::trunc(range.x)), static_cast<int>(std::trunc(range.y)));
}

int QMath::RandomSign() { return SignOf(Random(0.0f, 1.0f)); }

glm::vec3 QMath::RandomPointInsideBox(float x, float y, float z, bool includeNegative) {
  // Drawn in the order x, y, z.
  const float rx = Random(includeNegative ? -x : 0.0f, x);
  const float ry = Random(includeNegative ? -y : 0.0f, y);
  // A zero z extent still uses up a draw, so flat and solid boxes advance the generator equally.
  const float rz = Random(includeNegative ? -z : 0.0f, z);
  return {rx, ry, rz};
}

glm::vec3 QMath::RandomPointInsideBox(glm::vec3 a, glm::vec3 b) {
  const float rx = Random(a.x, b.x);
  const float ry = Random(a.y, b.y);
  const float rz = Random(a.z, b.z);
  return {rx, ry, rz};
}

glm::vec3 QMath::RandomPointInsideBoxCollider(const Engine::Transform& transform, const Engine::BoxCollider& box) {
  const glm::vec3 half = box.Size() * 0.5f;
  return transform.Position() + box.Centre() + RandomPointInsideBox(half.x, half.y, half.z);
}

glm::quat QMath::RandomRotation() {
  const float x = Random(-360.0f, 360.0f);
  const float y = Random(-360.0f, 360.0f);
  const float z = Random(-360.0f, 360.0f);
  return Engine::Transform::EulerToQuat({x, y, z});
}

int QMath::Round(float val) {
  // Explicit, so that no change of the floating-point rounding mode can alter it.
  const double floor = std::floor(static_cast<double>(val));
  const double fraction = static_cast<double>(val) - floor;
  double result = floor;
  // Negatives follow the same rule: -2.5 has floor -3 and fraction 0.5, and since -3 is odd the
  // result is -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) result = floor + 1.0;
  return static_cast<int>(result);
}

std::int64_t QMath::SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // Overflow needs both operands to have the same sign, so the sign of b alone picks the end.
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// Strict: a difference equal to the tolerance is not a match, and neither is NaN.
bool QMath::Almost(float a, float b, float tolerance) { return std::abs(a - b) < tolerance; }
bool QMath::AlmostZero(float a, float tolerance) { return std::abs(a) < tolerance; }
bool QMath::Almost(glm::vec3 a, glm::vec3 b, float threshold) { return glm::distance(a, b) < threshold; }

} // namespace Quarn::Utilities
