/*
 * Builds scale punches that start from the same remembered scale, keeping a handle to the latest
 * one so that the next build can end it.
 */
#include "animations/PunchAnimation.h"

#include "animations/TweenSugar.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"

namespace Quarn::Animations {

void PunchAnimation::VisitFields(Engine::FieldVisitor& v) {
  QAnimation::VisitFields(v);
  v.Field("_isPunchUI", _isPunchUI);
  v.Field("_vibratio", _vibratio);
  v.Field("_elasity", _elasity);
}

glm::vec3 PunchAnimation::OriginalScale() {
  if (!_originalScale) _originalScale = GetTransform().LocalScale();
  return *_originalScale;
}

// The old punch must be killed before the scale is restored, or it could write its own scale over
// the restored one. _lastPunch and the base's handle then refer to the same tween.
Engine::TweenHandle PunchAnimation::CreateTween() {
  _lastPunch.Kill(false);
  GetTransform().SetLocalScale(OriginalScale());
  if (_isPunchUI) {
    _lastPunch = TweenSugar::PunchUI(Target());
  } else {
    const float v = CalculatedTo();
    _lastPunch = Engine::DoPunchScale(Target(), glm::vec3(v), CalculatedDuration(), _vibratio, _elasity);
  }
  return _lastPunch;
}

} // namespace Quarn::Animations
