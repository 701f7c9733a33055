#pragma once
// Something that makes sound: a clip played with volume, pitch and loop, flat (2D: no distance
// attenuation, centred) or placed in the world (3D: positioned, quieter with distance from the
// listener; only mono clips are panned). A voice has one main sound (Play restarts it) and any
// number of overlapping one-shots (PlayOneShot); each takes a slot from its engine's pool while it
// sounds.
//
// Made by AudioEngine::CreateVoice and owned by the caller; move-only. Destroying a voice stops
// everything it plays. A voice outliving its engine, a default-made voice, or a voice of an engine
// with sound off keeps its settings and does nothing else. Main thread only.

#include "engine/audio/AudioClip.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace Engine {

struct AudioEngineState; // private to the engine

class AudioVoice {
public:
  AudioVoice() = default;
  ~AudioVoice();
  AudioVoice(AudioVoice&& other) noexcept;
  AudioVoice& operator=(AudioVoice&& other) noexcept;
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  // Changing the clip stops the main sound.
  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& Clip() const { return _clip; }

  // Plays the clip from its start (restarting it if it already plays). No clip: nothing.
  void Play();
  // Plays `clip` once at volume x `volumeScale`, overlapping whatever the voice already plays.
  // It follows later volume, pitch and position changes of the voice. When every slot is busy the
  // oldest one-shot of the engine is cut to make room.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  // Stops the main sound and every one-shot of this voice.
  void Stop();
  // True while the main sound or any one-shot of this voice sounds.
  bool IsPlaying() const;
  // Seconds into the main sound's clip (0 when it does not play).
  float PlaybackTime() const;

  // 0..1 (clamped).
  void SetVolume(float volume);
  float Volume() const { return _volume; }
  // Playback speed and pitch together; clamped to 0.01..4.
  void SetPitch(float pitch);
  float Pitch() const { return _pitch; }
  // Applies to the main sound; one-shots never loop.
  void SetLoop(bool loop);
  bool Loop() const { return _loop; }
  void SetSpatial(bool spatial);
  bool Spatial() const { return _spatial; }
  // World position (engine axes, as Transform), used when spatial.
  void SetPosition(const glm::vec3& position);
  const glm::vec3& Position() const { return _position; }
  // 3D attenuation: full volume within `minDistance`, falling off as minDistance / distance,
  // no further fall-off beyond `maxDistance`.
  void SetDistanceRange(float minDistance, float maxDistance);
  float MinDistance() const { return _minDistance; }
  float MaxDistance() const { return _maxDistance; }
  // False for a default-made or moved-from voice and once its engine is gone.
  bool IsBound() const { return !_engine.expired(); }

  struct Settings {
    float volume;
    float pitch;
    bool loop;
    bool spatial;
    glm::vec3 position;
    float minDistance;
    float maxDistance;
  };

private:
  friend class AudioEngine;
  AudioVoice(std::weak_ptr<AudioEngineState> engine, std::uint32_t id);
  Settings CurrentSettings() const;
  void PushSettings();
  void Release();

  std::weak_ptr<AudioEngineState> _engine;
  std::uint32_t _id = 0;
  int _mainSlot = -1;
  std::uint32_t _mainGeneration = 0;
  AudioClipPtr _clip;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _spatial = false;
  glm::vec3 _position{0.0f};
  float _minDistance = 1.0f;
  float _maxDistance = 500.0f;
};

} // namespace Engine
