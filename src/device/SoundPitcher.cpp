/*
 * Eases an audio source's pitch toward random targets and fades its volume as the component goes
 * on and off. Awake finds the source and draws the first target; Update moves the pitch and
 * redraws on a timer.
 */
#include "device/SoundPitcher.h"

#include "device/VolumeFade.h"

#include "utilities/QMath.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace Quarn::Common {

void SoundPitcher::VisitFields(Engine::FieldVisitor& v) {
  v.Field("pitchRange", pitchRange);
  v.Field("pitchSpeed", pitchSpeed);
  v.Field("maxVolume", maxVolume);
  v.Field("changeDelay", changeDelay);
  v.Field("audioSource", audioSource);
  v.Field("currentPitch", currentPitch);
}

void SoundPitcher::Awake() {
  audioSource = Engine::Ref<Engine::AudioSource>(GetComponent<Engine::AudioSource>());
  timerToChange = Engine::Time::Now() + changeDelay;
  targetPitch = Utilities::QMath::RandomFloat(pitchRange);
}

void SoundPitcher::ChangeTargetPitch() { targetPitch = Utilities::QMath::RandomFloat(pitchRange); }

void SoundPitcher::OnEnable() { FadeTo(maxVolume); }

void SoundPitcher::OnDisable() { FadeTo(0.0f); }

void SoundPitcher::Update() {
  // With a 0.02 s frame and `pitchSpeed` 0.5 the share is 0.01, so a gap of 1 shrinks to 0.99. The
  // clamp stops a long frame from overshooting the target.
  currentPitch += (targetPitch - currentPitch) * std::clamp(Engine::Time::DeltaTime() * pitchSpeed, 0.0f, 1.0f);
  if (Engine::AudioSource* source = audioSource.Get()) source->SetPitch(currentPitch);
  if (timerToChange <= Engine::Time::Now()) {
    timerToChange = Engine::Time::Now() + changeDelay;
    ChangeTargetPitch();
  }
}

void SoundPitcher::FadeTo(float volume) {
  // An earlier fade must end first, or two tweens would write the volume at once.
  _fade.Kill();
  Engine::Ref<Engine::AudioSource> target = audioSource;
  if (!target) return;
  _fade = FadeVolume(target, volume, FadeDuration);
}

} // namespace Quarn::Common
