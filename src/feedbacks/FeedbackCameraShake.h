#pragma once
// FeedbackCameraShake: shakes the active virtual camera through its noise channel (the
// CamerasHasher's ActiveCameraNoise) by driving the channel's amplitude gain.
//
// Without `_animate`: after `_delay` seconds of real time (0 acts at once) the gain is set to
// `_amplitude`, the previous `_shakeTimer` is stopped and a new delayed call of `_duration` real
// seconds sets it back to 0. A repeated play therefore extends the shake: the last play's timer
// decides when it ends (the reset still happens if this feedback is destroyed first).
// With `_animate`: a play while `_shaky` is still playing is ignored; otherwise a tween takes the
// gain from 0 to `_amplitude` over `_duration` and back (2 loops, yoyo) with `_ease`, after a start
// delay of `_delay`.
// No hasher or no noise channel on the active camera is a configuration error (one line).

#include "feedbacks/FeedbackBase.h"

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {
class CameraNoise;
}

namespace Quarn {

class FeedbackCameraShake : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  float _amplitude = 0.5f;
  float _duration = 0.2f;
  float _delay = 0;
  bool _animate = false;
  Engine::Ease _ease = Engine::Ease::OutQuad; // the tweening library's default ease

  const Engine::TweenHandle& ShakeTimer() const { return _shakeTimer; }
  const Engine::TweenHandle& Shaky() const { return _shaky; }

private:
  Engine::CameraNoise* Noise() const;
  void ShakeNow();
  void Animate();

  Engine::TweenHandle _shakeTimer;
  Engine::TweenHandle _shaky;
};

} // namespace Quarn
