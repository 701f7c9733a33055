/*
 * Builds a volume tween that looks its audio source up afresh at each step, so it holds no raw
 * pointer between frames.
 */
#include "device/VolumeFade.h"

#include "engine/tween/Tweens.h"

namespace Quarn::Common {

Engine::TweenHandle FadeVolume(const Engine::Ref<Engine::AudioSource>& source, float to, float duration,
                               std::function<bool()> alsoAlive) {
  // The extra condition is tested for being set before it is called, since calling an empty
  // std::function throws.
  return Engine::Tweens::Fade([source] { return source.Get() ? source.Get()->Volume() : 0.0f; },
                              [source](const float& value) {
                                if (Engine::AudioSource* faded = source.Get()) faded->SetVolume(value);
                              },
                              to, duration)
      .SetAlive([source, alive = std::move(alsoAlive)] { return source.IsAlive() && (!alive || alive()); });
}

} // namespace Quarn::Common
