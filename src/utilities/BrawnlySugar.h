#pragma once
// BrawnlySugar: distances, chances, coin flips and random physics pushes. Every draw goes
// through QMath in the order written here (force, radius, lift, torque size, then the three torque
// components), so a seeded run repeats it. Frame-loop thread only.

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdlib>

namespace Quarn::Utilities {

class BrawnlySugar {
public:
  static float DistanceTo(glm::vec3 from, glm::vec3 to);
  static float DistanceTo(const Engine::Transform& from, const Engine::Transform& to);
  static float Abs(float f) { return f < 0 ? -f : f; }
  static int Abs(int i) { return std::abs(i); }

  // QMath::RandomSign() > 0; the argument is ignored.
  static bool FlipCoin();
  static bool FlipCoin(float) { return FlipCoin(); }
  // QMath::RandomSign(); the argument is ignored.
  static int RandomSign(float);
  // chance >= a uniform draw in [0, 1]: 1 is always true, 0 only on a draw of exactly 0.
  static bool Yes(float chance);
  static bool No(float chance) { return !Yes(chance); }

  // Each component uniform in [-v, v] (or [0, v]), drawn x, y, z.
  static glm::vec3 RandomPointInsideBox(glm::vec3 v, bool includeNegative = true);
  // (±a, 0, ±a); the y draw is still made.
  static glm::vec3 RandomPointInsideBoxY0(float a, bool includeNegative = true);

  // An impulse towards target (zero direction when 1e-5 apart or closer) of a size drawn from
  // `force`, then a random impulse torque: each component within ± a size drawn from `torque`.
  static void AddForceAndTorque(Engine::Rigidbody& rb, glm::vec3 target, glm::vec2 force, glm::vec2 torque);
  static void AddForceAndTorque(Engine::Rigidbody& rb, const Engine::Transform& target, glm::vec2 force,
                                glm::vec2 torque) {
    AddForceAndTorque(rb, target.Position(), force, torque);
  }
  // An explosion force (strength from `force`, radius from `r`, lift from `u`) centred on target,
  // then the same random impulse torque.
  static void AddExplosiveForceAndTorque(Engine::Rigidbody& rb, const Engine::Transform& target, glm::vec2 force,
                                         glm::vec2 r, glm::vec2 u, glm::vec2 torque);

private:
  static void AddRandomTorque(Engine::Rigidbody& rb, glm::vec2 torque);
};

} // namespace Quarn::Utilities
