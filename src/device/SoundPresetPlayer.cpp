/*
 * Draws a random clip, pitch and volume for an audio source before it plays, and fades the volume.
 * Both Play overloads let Reinit set up the source and then start it. Reinit also keeps the repeat
 * count that raises the pitch in clip mode. Stop either fades to 0 and halts the source at the end
 * of the fade, or halts it at once.
 */
#include "device/SoundPresetPlayer.h"

#include "device/VolumeFade.h"

// Presets and clips are arrays in the designer's data: an empty one raises the array error.
#include "utilities/EnumerableSugar.h"
#include "utilities/QMath.h"
#include "utilities/WindrakeSugar.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"

namespace Quarn::Common {

using Utilities::QMath;

void SoundPresetPlayer::VisitFields(Engine::FieldVisitor& v) {
  v.Field("soundPresets", soundPresets);
  v.Field("clips", clips);
  v.Field("pitch", pitch);
  v.Field("volume", volume);
  v.Field("pitchGrow", pitchGrow);
  v.Field("maxPitchIncreasesCount", maxPitchIncreasesCount);
  v.Field("pitchResetCooldown", pitchResetCooldown);
  v.Field("volumeFadeInDuration", volumeFadeInDuration);
  v.Field("volumeFadeOutDuration", volumeFadeOutDuration);
  v.Field("isPresetMode", isPresetMode);
  v.Field("_audioSource", _audioSource);
}

void SoundPresetPlayer::Awake() {
  if (!_audioSource) _audioSource = Engine::Ref<Engine::AudioSource>(Get<Engine::AudioSource>());
}

void SoundPresetPlayer::Start() {
  if (!clips.empty()) Reinit(nullptr);
  // Reinit clears the flag tested here, so this starts the source only when `clips` is empty.
  if (Engine::AudioSource* source = _audioSource.Get(); source && source->PlayOnAwake()) source->Play();
}

void SoundPresetPlayer::Play() {
  Reinit(nullptr);
  if (Engine::AudioSource* source = _audioSource.Get()) source->Play();
}

void SoundPresetPlayer::Play(const Engine::AudioClipPtr& clip) {
  Reinit(clip);
  if (Engine::AudioSource* source = _audioSource.Get()) source->Play();
}

void SoundPresetPlayer::Stop() {
  Engine::AudioSource* source = _audioSource.Get();
  if (!source) return;
  if (volumeFadeOutDuration > 0) {
    _volumeTween = Utilities::WindrakeSugar::KillTo0(_volumeTween);
    Engine::Ref<Engine::AudioSource> target = _audioSource;
    _volumeTween = FadeVolume(0.0f, volumeFadeOutDuration);
    // The callback keeps its own Ref to the source and looks it up again when the fade ends,
    // because the source may be gone by then.
    _volumeTween.OnComplete([target] {
      if (Engine::AudioSource* faded = target.Get()) faded->Stop();
    });
  } else {
    source->Stop();
  }
}

void SoundPresetPlayer::Reinit(const Engine::AudioClipPtr& clip) {
  Engine::AudioSource* source = _audioSource.Get();
  if (!source) return;
  source->SetPlayOnAwake(false);

  const double now = Engine::Time::Now();
  // With a cooldown of 0.5, plays at 10.0, 10.2 and 10.4 s count 0, 1 and 2, and one at 11.0 s
  // counts 0 again. With a cooldown of 0, a later game time resets the count, while a second play
  // at the same time still adds one.
  _plays += 1;
  // The reset comes after the increment, so the first play after a long gap has offset 0.
  if (now - _timeOfLastPlay > pitchResetCooldown) _plays = 0;
  _timeOfLastPlay = now;
  // The capped value is stored, so with a cap of 2 quick plays count 0, 1, 2, 2. The default of -1
  // means no cap.
  if (maxPitchIncreasesCount > 0 && _plays > maxPitchIncreasesCount) _plays = maxPitchIncreasesCount;

  // This branch ignores the clip given to Play, `pitchGrow` and the fade-in.
  if (isPresetMode) {
    const SoundPreset* preset = Utilities::EnumerableSugar::GetRandomElement(std::span(soundPresets)).Get();
    if (!preset || Utilities::EnumerableSugar::IsNullOrEmpty(preset->clips)) return;
    source->SetClip(Utilities::EnumerableSugar::GetRandomElement(std::span(preset->clips)).Shared());
    source->SetPitch(QMath::RandomFloat(preset->pitch));
    source->SetVolume(QMath::RandomFloat(preset->volume));
    return;
  }

  // A given clip skips the random pick, so an empty `clips` raises no error then.
  source->SetClip(clip ? clip : Utilities::EnumerableSugar::GetRandomElement(std::span(clips)).Shared());
  source->SetPitch(QMath::RandomFloat(pitch) + pitchGrow * static_cast<float>(_plays));
  const float v = QMath::RandomFloat(volume);
  source->SetVolume(v);
  if (volumeFadeInDuration > 0) {
    source->SetVolume(0.0f);
    _volumeTween = Utilities::WindrakeSugar::KillTo0(_volumeTween);
    _volumeTween = FadeVolume(v, volumeFadeInDuration);
  }
}

Engine::TweenHandle SoundPresetPlayer::FadeVolume(float to, float duration) {
  // The fade also watches this component, so it ends when the component goes even if the source
  // lives on.
  const Engine::Ref<SoundPresetPlayer> self(this);
  // The qualifier is needed because the member of the same name hides the free function.
  return Common::FadeVolume(_audioSource, to, duration, [self] { return self.IsAlive(); });
}

} // namespace Quarn::Common
