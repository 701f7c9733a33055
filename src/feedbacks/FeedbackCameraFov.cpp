/*
 * Pulses the active camera's field of view, with _blink remembering the tween so that the next
 * play can undo it before starting.
 */
#include "feedbacks/FeedbackCameraFov.h"

#include "feedbacks/FeedbackCameraSupport.h"
#include "utilities/WindrakeSugar.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace Quarn {

void FeedbackCameraFov::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("duration", duration);
  v.Field("fov", fov);
  v.Field("yoyo", yoyo);
  v.Field("ease", ease);
}

void FeedbackCameraFov::Play() {
  // Runs before the camera lookup, so the old tween ends even when no camera is found now.
  _blink = Utilities::WindrakeSugar::KillTo0(_blink);
  Engine::VirtualCamera* camera = ActiveVirtualCamera(*this);
  if (!camera) return;
  camera->lens.fieldOfView = kStartFov;
  // The tween may outlive the camera, hence a weak handle in both callbacks.
  const Engine::Ref<Engine::VirtualCamera> live(camera);
  _blink = Engine::Tweens::Value<float>(kStartFov, fov, duration,
                                        [live](const float& value) {
                                          if (Engine::VirtualCamera* c = live.Get()) c->lens.fieldOfView = value;
                                        })
               .SetEase(ease)
               .SetAlive([live] { return live.Get() != nullptr; });
  // By default 60 rises to 65 in 0.3 s and is back after 0.6 s.
  if (yoyo) _blink.SetLoops(2, Engine::LoopType::Yoyo);
}

} // namespace Quarn
