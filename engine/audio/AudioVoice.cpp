/*
 * Plays sounds through slots in the engine's shared state, which it holds only weakly, so methods
 * lock it and check that it is active before they use it. The engine's context is made current
 * before sounds are started, stopped or queried. The main sound is remembered as a slot index plus
 * generation, while one-shots are found only through the owner id stored in their slots. Setters
 * store the new value, then push the whole set of settings to this owner's sounds.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioEngineState.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// std::clamp does not catch NaN, so each caller names a fallback: 0 for volumes, 1 for pitch.
float Clamp(float value, float low, float high, float ifNan) {
  return std::isnan(value) ? ifNan : std::clamp(value, low, high);
}

} // namespace

AudioVoice::AudioVoice(std::weak_ptr<AudioEngineState> engine, std::uint32_t id)
    : _engine(std::move(engine)), _id(id) {}

AudioVoice::~AudioVoice() { Release(); }

AudioVoice::AudioVoice(AudioVoice&& other) noexcept { *this = std::move(other); }

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
  if (this == &other) return *this;
  // Must come before the id is overwritten, since this voice's running sounds can only be found by
  // its old id.
  Release();
  _engine = std::move(other._engine);
  // Slots are tagged with the id, so moving it lets the sounds play on under the new voice. The
  // source is left with id 0 and no engine, so its destructor cannot stop them.
  _id = std::exchange(other._id, 0);
  _mainSlot = std::exchange(other._mainSlot, -1);
  _mainGeneration = other._mainGeneration;
  _clip = std::move(other._clip);
  _volume = other._volume;
  _pitch = other._pitch;
  _loop = other._loop;
  _spatial = other._spatial;
  _position = other._position;
  _minDistance = other._minDistance;
  _maxDistance = other._maxDistance;
  other._engine.reset();
  return *this;
}

void AudioVoice::Release() {
  if (auto state = _engine.lock(); state && state->Active()) {
    state->MakeCurrent();
    state->StopOwner(_id);
  }
  _engine.reset();
  _mainSlot = -1;
}

AudioVoice::Settings AudioVoice::CurrentSettings() const {
  return Settings{_volume, _pitch, _loop, _spatial, _position, _minDistance, _maxDistance};
}

void AudioVoice::PushSettings() {
  auto state = _engine.lock();
  if (!state || !state->Active()) return;
  state->MakeCurrent();
  state->ApplyToOwner(_id, CurrentSettings(), _mainSlot);
}

void AudioVoice::SetClip(AudioClipPtr clip) {
  if (clip == _clip) return;
  // The main sound may have ended and its slot been taken by another sound; stopping by index
  // alone would cut that one.
  if (auto state = _engine.lock(); state && state->Active() && state->Owns(_mainSlot, _mainGeneration, _id)) {
    state->MakeCurrent();
    state->StopSlot(_mainSlot);
  }
  _mainSlot = -1;
  _clip = std::move(clip);
}

void AudioVoice::Play() {
  auto state = _engine.lock();
  if (!state || !state->Active() || !_clip || _clip->Frames() == 0) return;
  state->MakeCurrent();
  // A slot still owned is restarted in place. Otherwise a new one is taken and its generation
  // recorded, so a later reuse can be told apart.
  if (!state->Owns(_mainSlot, _mainGeneration, _id)) {
    _mainSlot = state->Acquire(_id, false);
    // Every slot holds a main sound, so this play is dropped and the index stays -1.
    if (_mainSlot < 0) return;
    _mainGeneration = state->slots[static_cast<std::size_t>(_mainSlot)].generation;
  }
  state->Start(_mainSlot, _clip, CurrentSettings(), _loop);
}

void AudioVoice::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  auto state = _engine.lock();
  if (!state || !state->Active() || !clip || clip->Frames() == 0) return;
  state->MakeCurrent();
  const int slot = state->Acquire(_id, true);
  if (slot < 0) return;
  // Acquire can hand back the slot of this voice's own finished main sound. The index must be
  // forgotten, because PushSettings passes it without a generation and the one-shot would be taken
  // for the main sound.
  if (slot == _mainSlot) _mainSlot = -1;
  state->slots[static_cast<std::size_t>(slot)].volumeScale = Clamp(volumeScale, 0.0f, 1.0f, 0.0f);
  state->Start(slot, clip, CurrentSettings(), false);
}

void AudioVoice::Stop() {
  auto state = _engine.lock();
  if (!state || !state->Active()) return;
  state->MakeCurrent();
  state->StopOwner(_id);
  _mainSlot = -1;
}

bool AudioVoice::IsPlaying() const {
  auto state = _engine.lock();
  if (!state || !state->Active()) return false;
  state->MakeCurrent();
  return state->OwnerSounding(_id);
}

float AudioVoice::PlaybackTime() const {
  auto state = _engine.lock();
  if (!state || !state->Active() || !state->Owns(_mainSlot, _mainGeneration, _id)) return 0.0f;
  state->MakeCurrent();
  if (!state->SlotSounding(_mainSlot)) return 0.0f;
  ALfloat seconds = 0.0f;
  alGetSourcef(state->slots[static_cast<std::size_t>(_mainSlot)].source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

// Setters that change nothing skip the device, so callers may re-apply every frame.
void AudioVoice::SetVolume(float volume) {
  volume = Clamp(volume, 0.0f, 1.0f, 0.0f);
  // Compared after clamping, so asking for 1.5 again and again counts as no change once the volume
  // is 1.
  if (volume == _volume) return;
  _volume = volume;
  PushSettings();
}

void AudioVoice::SetPitch(float pitch) {
  pitch = Clamp(pitch, 0.01f, 4.0f, 1.0f);
  if (pitch == _pitch) return;
  _pitch = pitch;
  PushSettings();
}

void AudioVoice::SetLoop(bool loop) {
  if (loop == _loop) return;
  _loop = loop;
  PushSettings();
}

void AudioVoice::SetSpatial(bool spatial) {
  if (spatial == _spatial) return;
  _spatial = spatial;
  PushSettings();
}

void AudioVoice::SetPosition(const glm::vec3& position) {
  if (position == _position) return;
  _position = position;
  // A flat voice only stores the position; turning spatial on later pushes it with the other
  // settings.
  if (_spatial) PushSettings();
}

void AudioVoice::SetDistanceRange(float minDistance, float maxDistance) {
  // The minimum is settled first because the maximum is held at or above it: (0, 0) becomes
  // (0.001, 0.001) and (5, 2) becomes (5, 5).
  minDistance = std::max(minDistance, 0.001f);
  maxDistance = std::max(maxDistance, minDistance);
  if (minDistance == _minDistance && maxDistance == _maxDistance) return;
  _minDistance = minDistance;
  _maxDistance = maxDistance;
  if (_spatial) PushSettings();
}

} // namespace Engine
