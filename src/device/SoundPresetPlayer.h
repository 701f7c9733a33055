#pragma once
// SoundPresetPlayer: plays its audio source with a clip, pitch and volume drawn afresh for every
// play, raising the pitch on quick repeats and fading the volume in and out.
//
// Preset mode (`isPresetMode`): each play picks a random preset of `soundPresets` and, when it has
// clips, a random clip of it with a pitch and volume drawn from the preset's ranges; a preset with
// no clips leaves the source as it was. Clip mode: the clip given to Play, else a random one of
// `clips`; pitch drawn from `pitch` plus `pitchGrow` per quick repeat; volume drawn from `volume`,
// faded in over `volumeFadeInDuration` when that is > 0.
// Quick repeats: each play counts one more, and a gap longer than `pitchResetCooldown` (game time)
// since the last play resets the count to 0; `maxPitchIncreasesCount` > 0 caps it.
// Stop fades out over `volumeFadeOutDuration` and then stops, or stops at once.
// An empty list in the mode that needs it throws std::logic_error
// "You trying to get random element from null or empty array!".
//
// Takes the AudioSource on its own object when `_audioSource` is not set (Awake). On its first
// frame, with at least one clip in `clips`, it prepares a play (which clears the source's
// play-on-awake flag); a source whose flag is still set then plays. Fades are tweens in scaled
// time that end with this component. Frame-loop thread only.

#include "core/SmartScript.h"
#include "device/SoundPreset.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Quarn::Common {

class SoundPresetPlayer : public Core::SmartScript {
public:
  std::vector<Engine::AssetRef<SoundPreset>> soundPresets;
  std::vector<Engine::AssetRef<Engine::AudioClip>> clips;
  glm::vec2 pitch{1.0f, 1.0f};
  glm::vec2 volume{1.0f, 1.0f};
  float pitchGrow = 0;
  int maxPitchIncreasesCount = -1;
  float pitchResetCooldown = 0;
  float volumeFadeInDuration = 0;
  float volumeFadeOutDuration = 0;
  bool isPresetMode = false;

  void Play();
  void Play(const Engine::AudioClipPtr& clip);
  void Stop();

  // The repeat count as of the last play.
  int Plays() const { return _plays; }
  Engine::AudioSource* Source() const { return _audioSource.Get(); }
  void SetSource(Engine::AudioSource* source) { _audioSource = Engine::Ref<Engine::AudioSource>(source); }
  bool IsFading() const { return static_cast<bool>(_volumeTween); }

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

private:
  // Prepares the source for one play; a null clip picks one.
  void Reinit(const Engine::AudioClipPtr& clip);
  Engine::TweenHandle FadeVolume(float to, float duration);

  Engine::Ref<Engine::AudioSource> _audioSource;
  int _plays = 0;
  double _timeOfLastPlay = 0;
  Engine::TweenHandle _volumeTween;
};

} // namespace Quarn::Common
