/*
 * Turns the movement settings into one destination and builds a local or world move to it.
 * CalculatedDestination works the point out on demand and caches it, CreateTween drops that cache
 * before a build unless SetEndPoint fixed the point, and the first-play hook shifts the start when
 * _isHalf is set.
 */
#include "animations/MovementAnimation.h"

#include "utilities/QMath.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"

namespace Quarn::Animations {

void MovementAnimation::VisitFields(Engine::FieldVisitor& v) {
  QAnimation::VisitFields(v);
  v.Field("_axis", _axis);
  v.Field("_endPoint", _endPoint);
  v.Field("_endPoint2", _endPoint2);
  v.Field("_isHalf", _isHalf);
  v.Field("isEndPointModee", isEndPointModee);
}

QAnimation& MovementAnimation::SetEndPoint(glm::vec3 endPoint) {
  _calculatedDestination = endPoint;
  isEndPointModee = true;
  _isCustomDestination = true;
  return *this;
}

// The first call decides and later calls return the same point until the cache is reset, so a
// random point does not change between callers. In axis mode, X with an end value of 3 gives (3,
// 0, 0).
glm::vec3 MovementAnimation::CalculatedDestination() {
  if (!_calculatedDestination) {
    if (isEndPointModee)
      _calculatedDestination =
          isRandomnessSupported ? Utilities::QMath::RandomPointInsideBox(_endPoint, _endPoint2) : _endPoint;
    else
      _calculatedDestination = Utilities::AlongAxis(_axis, CalculatedTo());
  }
  return *_calculatedDestination;
}

Engine::TweenHandle MovementAnimation::CreateTween() {
  // Without this reset a random destination would be drawn once and reused by later builds.
  if (!_isCustomDestination) _calculatedDestination.reset();
  const glm::vec3 destination = CalculatedDestination();
  Engine::Transform& target = Target();
  return _isLocal ? Engine::DoLocalMove(target, destination, CalculatedDuration())
                  : Engine::DoMove(target, destination, CalculatedDuration());
}

void MovementAnimation::OnBeforeFirstPlayAndInit() {
  if (!_isHalf) return;
  Engine::Transform& target = Target();
  const glm::vec3 destination = CalculatedDestination();
  // A start at (5, 0, 0) with a destination of (2, 0, 0) is moved back to (3, 0, 0).
  if (_isLocal)
    target.SetLocalPosition(target.LocalPosition() - destination);
  else
    target.SetPosition(target.Position() - destination);
  _calculatedDestination = destination * 2.0f;
  _calculatedDuration = CalculatedDuration() * 2.0f;
}

} // namespace Quarn::Animations
