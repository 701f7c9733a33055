/*
 * Thin helpers over QMath draws and the rigid body's force calls. The two push methods apply their
 * force first and then share one torque helper, so both spin a body in the same way.
 */
#include "utilities/BrawnlySugar.h"

#include "utilities/QMath.h"

#include "engine/scene/Component.h"

#include <glm/geometric.hpp>

namespace Quarn::Utilities {

float BrawnlySugar::DistanceTo(glm::vec3 from, glm::vec3 to) { return glm::distance(from, to); }

float BrawnlySugar::DistanceTo(const Engine::Transform& from, const Engine::Transform& to) {
  return DistanceTo(from.Position(), to.Position());
}

bool BrawnlySugar::FlipCoin() { return QMath::RandomSign() > 0; }
int BrawnlySugar::RandomSign(float) { return QMath::RandomSign(); }
// With chance 0.25, draws from 0 up to and including 0.25 give true.
bool BrawnlySugar::Yes(float chance) { return chance >= QMath::Random(0.0f, 1.0f); }

glm::vec3 BrawnlySugar::RandomPointInsideBox(glm::vec3 v, bool includeNegative) {
  return QMath::RandomPointInsideBox(v.x, v.y, v.z, includeNegative);
}

glm::vec3 BrawnlySugar::RandomPointInsideBoxY0(float a, bool includeNegative) {
  return QMath::RandomPointInsideBox(a, 0.0f, a, includeNegative);
}

void BrawnlySugar::AddRandomTorque(Engine::Rigidbody& rb, glm::vec2 torque) {
  // One size is drawn for all three axes: if the range gives 3, x, y and z each fall in [-3, 3].
  const float size = QMath::RandomFloat(torque);
  // Separate statements fix the draw order x, y, z; C++ leaves the evaluation order of function
  // arguments open.
  const float x = QMath::Random(-size, size);
  const float y = QMath::Random(-size, size);
  const float z = QMath::Random(-size, size);
  rb.AddTorque({x, y, z}, Engine::ForceMode::Impulse);
}

void BrawnlySugar::AddForceAndTorque(Engine::Rigidbody& rb, glm::vec3 target, glm::vec2 force, glm::vec2 torque) {
  const glm::vec3 offset = target - rb.GetTransform().Position();
  const float distance = glm::length(offset);
  // Guards the division when body and target coincide. The force is then zero, but its size is
  // still drawn and the torque still applied.
  const glm::vec3 direction = distance <= 1e-5f ? glm::vec3(0) : offset / distance;
  rb.AddForce(direction * QMath::RandomFloat(force), Engine::ForceMode::Impulse);
  AddRandomTorque(rb, torque);
}

void BrawnlySugar::AddExplosiveForceAndTorque(Engine::Rigidbody& rb, const Engine::Transform& target, glm::vec2 force,
                                              glm::vec2 r, glm::vec2 u, glm::vec2 torque) {
  const float strength = QMath::RandomFloat(force);
  const float radius = QMath::RandomFloat(r);
  const float lift = QMath::RandomFloat(u);
  rb.AddExplosionForce(strength, target.Position(), radius, lift);
  AddRandomTorque(rb, torque);
}

} // namespace Quarn::Utilities
