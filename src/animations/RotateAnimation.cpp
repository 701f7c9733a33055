/*
 * Builds a rotation tween around a cached destination. CreateTween clears the cache unless
 * SetEndPoint fixed the value, CalculatedDestination refills it on demand, and the result goes to
 * a local or a world rotation. Because the cache outlives the build, a later CalculatedDestination
 * call returns the same point the tween was given, even when that point was random.
 */
#include "animations/RotateAnimation.h"

#include "utilities/QMath.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"

namespace Quarn::Animations {

void RotateAnimation::VisitFields(Engine::FieldVisitor& v) {
  QAnimation::VisitFields(v);
  v.Field("_axis", _axis);
  v.Field("_endPoint", _endPoint);
  v.Field("_endPoint2", _endPoint2);
  v.Field("isEndPointMode", isEndPointMode);
}

QAnimation& RotateAnimation::SetEndPoint(glm::vec3 endPoint) {
  // Fills the cache directly and leaves the _endPoint field as loaded.
  _calculatedDestination = endPoint;
  isEndPointMode = true;
  _isCustomDestination = true;
  return *this;
}

glm::vec3 RotateAnimation::CalculatedDestination() {
  if (!_calculatedDestination) {
    // Later choices overwrite earlier ones, so the random draw wins over the end point, and that
    // over the axis value.
    glm::vec3 destination = Utilities::AlongAxis(_axis, CalculatedTo());
    if (isEndPointMode) destination = _endPoint;
    if (isRandomnessSupported) destination = Utilities::QMath::RandomPointInsideBox(_endPoint, _endPoint2);
    _calculatedDestination = destination;
  }
  return *_calculatedDestination;
}

Engine::TweenHandle RotateAnimation::CreateTween() {
  // Has to precede CalculatedDestination, or a second build would reuse the first build's random
  // point.
  if (!_isCustomDestination) _calculatedDestination.reset();
  const glm::vec3 destination = CalculatedDestination();
  Engine::Transform& target = Target();
  const auto mode = Engine::Tweens::RotateMode::FastBeyond360;
  return _isLocal ? Engine::DoLocalRotate(target, destination, CalculatedDuration(), mode)
                  : Engine::DoRotate(target, destination, CalculatedDuration(), mode);
}

} // namespace Quarn::Animations
