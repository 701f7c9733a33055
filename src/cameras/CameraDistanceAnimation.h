#pragma once
// CameraDistanceAnimation: one timed zoom from the first frame. It takes the framing of the
// virtual camera on its object, waits `_startDelay` seconds of scaled time (a negative delay:
// never), then tweens the camera distance from where it is to `_to` over `_duration` with `_ease`.
// The wait stops with the object (a routine it owns); the tween ends with the framing.
// Frame-loop thread only.

#include "engine/cameras/CameraFraming.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace Quarn::Cameras {

class CameraDistanceAnimation : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;

private:
  Engine::Routine Animate();

  float _startDelay = 0;
  float _to = 0;
  float _duration = 0;
  Engine::Ease _ease = Engine::Ease::Linear;
  Engine::Ref<Engine::CameraFraming> _framing;
  Engine::TweenHandle _tween;
};

} // namespace Quarn::Cameras
