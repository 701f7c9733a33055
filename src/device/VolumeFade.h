#pragma once
// VolumeFade: a tween of an audio source's volume to `to` over `duration` seconds of scaled time.
// The tween reads the volume when it starts and stops for good once the source is gone, or once
// `alsoAlive` (when given) reads false. Frame-loop thread only; needs the runtime's TweenSystem.

#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace Quarn::Common {

Engine::TweenHandle FadeVolume(const Engine::Ref<Engine::AudioSource>& source, float to, float duration,
                               std::function<bool()> alsoAlive = {});

} // namespace Quarn::Common
