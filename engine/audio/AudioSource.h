#pragma once
// A component that plays sound from its object: a clip with volume, pitch and loop, flat or
// placed at the object (spatial blend), plus overlapping one-shots.
//
// Life cycle: with play-on-awake set, each enable queues a play that happens in this frame's
// LateUpdate (after every Start and Update), so a component that clears the flag in its own
// Start cancels it. Disabling the component or deactivating its object stops its sounds;
// destroying it stops them too. Every LateUpdate hands the object's position to the sound.
// Without an AudioSystem (or with sound off) every call still keeps its values and plays nothing.
// Main thread only.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
  // Plays the clip from its start (restarting it if it plays); cancels a queued play-on-awake.
  void Play();
  // Plays `clip` once at volume x `volumeScale`, overlapping what the source already plays.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot.
  void Stop();
  bool IsPlaying() const;
  // Seconds into the clip while it plays.
  float PlaybackTime() const;

  // Changing the clip stops it. A clip loaded by the resource store keeps its path for copies.
  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& Clip() const { return _clip.Shared(); }

  float Volume() const { return _volume; }
  void SetVolume(float volume);
  float Pitch() const { return _pitch; }
  void SetPitch(float pitch);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop);
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
  // 0 plays flat (no distance, centred), 1 places the sound at the object. The mixer has no
  // in-between: below 0.5 is flat.
  float SpatialBlend() const { return _spatialBlend; }
  void SetSpatialBlend(float blend);
  float MinDistance() const { return _minDistance; }
  float MaxDistance() const { return _maxDistance; }
  void SetDistanceRange(float minDistance, float maxDistance);

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

private:
  // The voice, bound to the current AudioSystem's engine on first use, with the fields applied.
  AudioVoice& Voice();

  AssetRef<AudioClip> _clip;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _playOnAwake = true;
  float _spatialBlend = 0.0f;
  float _minDistance = 1.0f;
  float _maxDistance = 500.0f;

  AudioVoice _voice;
  bool _awakePlayQueued = false;
};

} // namespace Engine
