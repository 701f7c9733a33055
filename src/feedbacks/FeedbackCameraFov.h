#pragma once
// FeedbackCameraFov: widens the view of the active virtual camera (the CamerasHasher's
// ActiveCamera). Each play stops the previous tween (rewound, killed), sets the field of view to
// 60 whatever it was, and tweens it from 60 to `fov` over `duration` with `ease`; with `yoyo` the
// tween runs 2 loops there and back, ending at 60. No active camera is a configuration error.

#include "feedbacks/FeedbackBase.h"

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace Quarn {

class FeedbackCameraFov : public FeedbackBase {
public:
  static constexpr float kStartFov = 60;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  float duration = 0.3f;
  float fov = 65;
  bool yoyo = true;
  Engine::Ease ease = Engine::Ease::Linear;

  const Engine::TweenHandle& Blink() const { return _blink; }

private:
  Engine::TweenHandle _blink;
};

} // namespace Quarn
