/*
 * Builds a jump tween from values drawn at build time. SetEndPoint stores a landing point, marks
 * it as fixed and rebuilds through ReInit, which calls CreateTween in turn.
 */
#include "animations/JumpAnimation.h"

#include "utilities/QMath.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"

namespace Quarn::Animations {

using Utilities::QMath;

void JumpAnimation::VisitFields(Engine::FieldVisitor& v) {
  QAnimation::VisitFields(v);
  v.Field("power", power);
  v.Field("_power", _power);
  v.Field("steps", steps);
  v.Field("_steps", _steps);
  v.Field("_endPoint", _endPoint);
  v.Field("_endPoint2", _endPoint2);
}

QAnimation& JumpAnimation::SetEndPoint(glm::vec3 endPoint) {
  _endPoint = endPoint;
  _isCustomEndPoint = true;
  // Both fields must be set first, because this call reaches CreateTween, which reads them.
  ReInit(false);
  return *this;
}

Engine::TweenHandle JumpAnimation::CreateTween() {
  glm::vec3 landing = _endPoint;
  if (!_isCustomEndPoint && isRandomnessSupported) landing = QMath::RandomPointInsideBox(_endPoint, _endPoint2);
  // With randomness off, Power returns a range with equal ends, so a power of 2 is drawn from (2,
  // 2).
  const float height = QMath::RandomFloat(Power());
  const int jumps = QMath::RandomInt(Steps());
  Engine::Transform& target = Target();
  return _isLocal ? Engine::DoLocalJump(target, landing, height, jumps, CalculatedDuration())
                  : Engine::DoJump(target, landing, height, jumps, CalculatedDuration());
}

} // namespace Quarn::Animations
