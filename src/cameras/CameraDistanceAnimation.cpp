/*
 * Runs a single delayed zoom as a coroutine that ends by handing the work to a tween.
 */
#include "cameras/CameraDistanceAnimation.h"

#include "cameras/EaseField.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace Quarn::Cameras {

void CameraDistanceAnimation::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_startDelay", _startDelay);
  v.Field("_to", _to);
  v.Field("_duration", _duration);
  VisitEase(v, "_ease", _ease);
}

void CameraDistanceAnimation::Start() { StartRoutine(Animate()); }

Engine::Routine CameraDistanceAnimation::Animate() {
  _framing = Engine::Ref<Engine::CameraFraming>(GetComponent<Engine::CameraFraming>());
  if (_startDelay < 0) co_return;
  co_await Engine::WaitSeconds{_startDelay};
  // Looked up again because the framing may have gone during the wait; the tween also starts from
  // the distance found now.
  Engine::CameraFraming* framing = _framing.Get();
  if (!framing) co_return;
  // The callbacks capture this copy rather than `this`, so they do not depend on the component's
  // lifetime.
  Engine::Ref<Engine::CameraFraming> target = _framing;
  _tween = Engine::Tweens::Value<float>(framing->cameraDistance, _to, _duration, [target](const float& value) {
    if (Engine::CameraFraming* f = target.Get()) f->cameraDistance = value;
  });
  _tween.SetEase(_ease).SetAlive([target] { return target.IsAlive(); });
}

} // namespace Quarn::Cameras
