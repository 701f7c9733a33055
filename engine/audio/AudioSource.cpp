/*
 * Keeps the sound settings as component fields and mirrors them into a voice that is bound to the
 * engine late. Playing goes through Voice(), which binds if needed and re-applies the fields; the
 * setters and Stop use the voice as it is, bound or not. Play-on-awake is a flag raised on enable
 * and consumed by the next LateUpdate.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine {

void AudioSource::VisitFields(FieldVisitor& v) {
  v.Field("_clip", _clip);
  v.Field("_volume", _volume);
  v.Field("_pitch", _pitch);
  v.Field("_loop", _loop);
  v.Field("_playOnAwake", _playOnAwake);
  v.Field("_spatialBlend", _spatialBlend);
  v.Field("_minDistance", _minDistance);
  v.Field("_maxDistance", _maxDistance);
}

AudioVoice& AudioSource::Voice() {
  // A voice whose engine is gone also reads as unbound, so the source picks up a new voice from
  // the next engine.
  if (!_voice.IsBound())
    if (AudioEngine* engine = AudioSystem::CurrentEngine()) _voice = engine->CreateVoice();
  // Fields may have been edited directly (loading, the debug console): the voice skips unchanged ones.
  _voice.SetClip(_clip.Shared());
  _voice.SetVolume(_volume);
  _voice.SetPitch(_pitch);
  _voice.SetLoop(_loop);
  // The voice is either flat or placed: a blend of 0.49 plays flat, 0.5 plays at the object.
  _voice.SetSpatial(_spatialBlend >= 0.5f);
  _voice.SetDistanceRange(_minDistance, _maxDistance);
  _voice.SetPosition(GetTransform().Position());
  return _voice;
}

void AudioSource::Play() {
  // Without this, LateUpdate would restart the clip that is about to start.
  _awakePlayQueued = false;
  Voice().Play();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) { Voice().PlayOneShot(clip, volumeScale); }

void AudioSource::Stop() {
  _awakePlayQueued = false;
  _voice.Stop();
}

bool AudioSource::IsPlaying() const { return _voice.IsPlaying(); }
float AudioSource::PlaybackTime() const { return _voice.PlaybackTime(); }

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == _clip.Shared()) return;
  // The name must be read before the clip is moved from below.
  std::string path = clip ? clip->Name() : std::string();
  _clip.Set(std::move(path), std::move(clip));
  _voice.SetClip(_clip.Shared());
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  _voice.SetVolume(_volume);
}

void AudioSource::SetPitch(float pitch) {
  _pitch = pitch;
  _voice.SetPitch(_pitch);
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  _voice.SetLoop(_loop);
}

void AudioSource::SetSpatialBlend(float blend) {
  _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
  _voice.SetSpatial(_spatialBlend >= 0.5f);
}

void AudioSource::SetDistanceRange(float minDistance, float maxDistance) {
  _minDistance = minDistance;
  _maxDistance = maxDistance;
  _voice.SetDistanceRange(minDistance, maxDistance);
}

void AudioSource::OnEnable() { _awakePlayQueued = _playOnAwake; }

void AudioSource::LateUpdate() {
  if (_awakePlayQueued) {
    _awakePlayQueued = false;
    // Checked again because the flag may have been cleared after OnEnable queued the play.
    if (_playOnAwake) Voice().Play();
    return;
  }
  if (_voice.IsBound() && _spatialBlend >= 0.5f) _voice.SetPosition(GetTransform().Position());
}

void AudioSource::OnDisable() {
  _awakePlayQueued = false;
  _voice.Stop();
}

} // namespace Engine
