/*
 * Drives the noise gain of the active camera in one of two ways, chosen on each play. The plain
 * way sets the gain and uses _shakeTimer to clear it; the animated way leaves the whole curve to
 * _shaky. Both look the channel up through Noise and then hold it weakly.
 */
#include "feedbacks/FeedbackCameraShake.h"

#include "feedbacks/FeedbackCameraSupport.h"

#include "cameras/CamerasHasher.h"
#include "utilities/GameplaySugar.h"

#include "engine/cameras/CameraNoise.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace Quarn {

void FeedbackCameraShake::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("_amplitude", _amplitude);
  v.Field("_duration", _duration);
  v.Field("_delay", _delay);
  v.Field("_animate", _animate);
  v.Field("_ease", _ease);
}

Engine::CameraNoise* FeedbackCameraShake::Noise() const {
  Cameras::CamerasHasher* hasher = SceneCamerasHasher(*this);
  Engine::CameraNoise* noise = hasher ? hasher->ActiveCameraNoise() : nullptr;
  // A missing hasher was already reported by the lookup, so this keeps it to one error line.
  if (hasher && !noise) ReportMissing("the active camera", "has no noise channel");
  return noise;
}

void FeedbackCameraShake::Play() {
  if (_animate) {
    Animate();
    return;
  }
  // The channel is looked up after the delay, so a camera that became active meanwhile is the one
  // shaken.
  AfterDelay(_delay, &FeedbackCameraShake::ShakeNow);
}

void FeedbackCameraShake::ShakeNow() {
  Engine::CameraNoise* noise = Noise();
  if (!noise) return;
  noise->amplitudeGain = _amplitude;
  // Otherwise, with 0.2 s shakes started at 0 and 0.1, the first timer would cut the second off at
  // 0.2 instead of 0.3.
  _shakeTimer.Kill();
  // The reset holds the channel, not this feedback: a feedback destroyed meanwhile still ends
  // the shake it started.
  const Engine::Ref<Engine::CameraNoise> channel(noise);
  _shakeTimer = Utilities::GameplaySugar::AfterCall(
      _duration,
      [channel] {
        if (Engine::CameraNoise* live = channel.Get()) live->amplitudeGain = 0;
      },
      [channel] { return channel.Get() != nullptr; });
}

void FeedbackCameraShake::Animate() {
  if (_shaky.IsPlaying()) return;
  Engine::CameraNoise* noise = Noise();
  if (!noise) return;
  // Here the channel is fixed at the play, before the tween's own delay.
  const Engine::Ref<Engine::CameraNoise> channel(noise);
  _shaky = Engine::Tweens::Value<float>(0.0f, _amplitude, _duration,
                                        [channel](const float& gain) {
                                          if (Engine::CameraNoise* live = channel.Get()) live->amplitudeGain = gain;
                                        })
               .SetLoops(2, Engine::LoopType::Yoyo)
               .SetEase(_ease)
               .SetDelay(_delay)
               .SetAlive([channel] { return channel.Get() != nullptr; });
}

} // namespace Quarn
