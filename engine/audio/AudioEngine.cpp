/*
 * Plays clips through a fixed pool of OpenAL sources, here called slots, and keeps one uploaded
 * buffer per clip. AudioEngine opens a device, the null output or a loopback, and forwards its
 * public calls to a shared AudioEngineState. A sound takes a slot with Acquire and begins with
 * Start; Apply changes it later, and Reclaim frees the slot once it has ended. When no device
 * opens, the engine stays usable but silent. The slot methods expect the right context to be
 * current already, so callers run MakeCurrent first.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioEngineState.h"
#include "engine/core/Log.h"

#include <AL/alext.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <glm/geometric.hpp>

namespace Engine {

namespace {

const char* AlErrorName(ALenum error) {
  switch (error) {
  case AL_INVALID_NAME:
    return "invalid name";
  case AL_INVALID_ENUM:
    return "invalid enum";
  case AL_INVALID_VALUE:
    return "invalid value";
  case AL_INVALID_OPERATION:
    return "invalid operation";
  case AL_OUT_OF_MEMORY:
    return "out of memory";
  default:
    return "unknown error";
  }
}

bool OpenDevice(AudioEngineState& state, const AudioSettings& settings) {
  const char* name = settings.deviceName.empty() ? nullptr : settings.deviceName.c_str();
  state.device = alcOpenDevice(name);
  if (!state.device) return false;
  const ALCint attributes[] = {ALC_MONO_SOURCES, settings.slotCount, ALC_STEREO_SOURCES, settings.slotCount, 0};
  state.context = alcCreateContext(state.device, attributes);
  if (!state.context) return false;
  ALCint rate = 0;
  alcGetIntegerv(state.device, ALC_FREQUENCY, 1, &rate);
  state.sampleRate = rate;
  return true;
}

// Set once any engine has asked OpenAL for a device: OpenAL Soft reads ALSOFT_DRIVERS only then.
bool openAlStarted = false;

bool OpenNull(AudioEngineState& state, const AudioSettings& settings) {
  // This changes the environment of the whole process, and only when no driver was chosen there.
  // Once OpenAL has started, the device name alone decides: without a null backend the open fails
  // instead of using the speakers.
  if (!openAlStarted && !std::getenv("ALSOFT_DRIVERS")) setenv("ALSOFT_DRIVERS", "null", 1);
  AudioSettings named = settings;
  // The null backend's one device; no real backend has a device of this name.
  named.deviceName = "No Output";
  return OpenDevice(state, named);
}

bool OpenLoopback(AudioEngineState& state, const AudioSettings& settings) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto formatSupported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  state.renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoopback || !formatSupported || !state.renderSamples) return false;
  state.device = openLoopback(nullptr);
  if (!state.device) return false;
  if (!formatSupported(state.device, settings.sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) return false;
  // RenderInto depends on this format: stereo floats, so two floats per frame. HRTF is off so that
  // no headphone filtering alters the output.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               settings.sampleRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_MONO_SOURCES,
                               settings.slotCount,
                               ALC_STEREO_SOURCES,
                               settings.slotCount,
                               0};
  state.context = alcCreateContext(state.device, attributes);
  if (!state.context) return false;
  state.sampleRate = settings.sampleRate;
  return true;
}

} // namespace

// The current context is shared by the whole process, so another engine may have replaced it; al*
// calls made without this would then act on that engine's sources.
void AudioEngineState::MakeCurrent() const {
  if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
}

void AudioEngineState::CheckError(const char* doing, const AudioClip* clip) const {
  const ALenum error = alGetError();
  if (error == AL_NO_ERROR) return;
  Log::Error(std::string("Audio: OpenAL ") + AlErrorName(error) + " while " + doing + (clip ? " " + clip->Name() : ""));
}

// Uploads a clip once while it lives, and looks for dead uploads only when a new one is needed.
// The cache refers to the clip weakly, so it does not keep the samples in memory.
ALuint AudioEngineState::BufferFor(const AudioClipPtr& clip) {
  if (auto found = buffers.find(clip->Id()); found != buffers.end()) return found->second.buffer;
  // A clip's upload is dropped once the clip is gone; no slot can still hold it, because busy
  // slots keep their clip alive.
  for (auto it = buffers.begin(); it != buffers.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers.erase(it);
    } else {
      ++it;
    }
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, clip->Samples().data(),
               static_cast<ALsizei>(clip->Samples().size() * sizeof(std::int16_t)), clip->SampleRate());
  CheckError("uploading", clip.get());
  buffers.emplace(clip->Id(), Buffer{clip, buffer});
  return buffer;
}

// A paused source counts as sounding; otherwise Reclaim would free its slot and the sound could
// not resume.
bool AudioEngineState::SlotSounding(int index) const {
  const Slot& slot = slots[static_cast<std::size_t>(index)];
  if (!slot.busy) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

void AudioEngineState::StopSlot(int index) {
  Slot& slot = slots[static_cast<std::size_t>(index)];
  if (!slot.busy) return;
  alSourceStop(slot.source);
  // OpenAL refuses to delete a buffer that a source still holds, so it is detached before the clip
  // is let go.
  alSourcei(slot.source, AL_BUFFER, 0);
  slot.busy = false;
  slot.clip.reset();
}

void AudioEngineState::Reclaim() {
  for (int i = 0; i < static_cast<int>(slots.size()); ++i)
    if (slots[static_cast<std::size_t>(i)].busy && !SlotSounding(i)) StopSlot(i);
}

// Picks the first free slot, then one freed by Reclaim, then the oldest one-shot: with one-shots
// started at 7, 4 and 9, the 4 is cut off. Other sounds are not cut, so the result can be -1. The
// new slot is busy but silent until Start, so a Reclaim in between would take it back.
int AudioEngineState::Acquire(std::uint32_t owner, bool oneShot) {
  int chosen = -1;
  for (int i = 0; i < static_cast<int>(slots.size()) && chosen < 0; ++i)
    if (!slots[static_cast<std::size_t>(i)].busy) chosen = i;
  if (chosen < 0) {
    Reclaim();
    for (int i = 0; i < static_cast<int>(slots.size()) && chosen < 0; ++i)
      if (!slots[static_cast<std::size_t>(i)].busy) chosen = i;
  }
  if (chosen < 0) {
    std::uint64_t oldest = UINT64_MAX;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
      const Slot& slot = slots[static_cast<std::size_t>(i)];
      if (slot.oneShot && slot.started < oldest) {
        oldest = slot.started;
        chosen = i;
      }
    }
    if (chosen >= 0) StopSlot(chosen);
  }
  if (chosen < 0) {
    if (!reportedFullPool) {
      Log::Info("Audio: all " + std::to_string(slots.size()) + " sound slots are busy; a sound was skipped");
      reportedFullPool = true;
    }
    return -1;
  }
  Slot& slot = slots[static_cast<std::size_t>(chosen)];
  slot.busy = true;
  slot.oneShot = oneShot;
  slot.owner = owner;
  slot.volumeScale = 1.0f;
  slot.started = ++playCounter;
  ++slot.generation;
  return chosen;
}

void AudioEngineState::Apply(int index, const AudioVoice::Settings& settings) const {
  const Slot& slot = slots[static_cast<std::size_t>(index)];
  const ALuint source = slot.source;
  alSourcef(source, AL_GAIN, settings.volume * slot.volumeScale);
  alSourcef(source, AL_PITCH, settings.pitch);
  if (settings.spatial) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    // The engine's world is left-handed (+Z forward); OpenAL's is right-handed (-Z forward).
    alSource3f(source, AL_POSITION, settings.position.x, settings.position.y, -settings.position.z);
    // With the clamped inverse model the gain is minDistance / distance: 2 / 8 gives 0.25. Nearer
    // than minDistance it stays at 1, and beyond maxDistance it falls no further.
    alSourcef(source, AL_REFERENCE_DISTANCE, settings.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, settings.maxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
  } else {
    // A zero position relative to the listener, with no rolloff, keeps the sound centred and at
    // the same level wherever the listener goes.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  }
}

// Plays from the beginning in a slot taken with Acquire. The source stops first because OpenAL
// does not let a playing source change its buffer, and the old buffer comes off before BufferFor
// may delete unused ones.
void AudioEngineState::Start(int index, const AudioClipPtr& clip, const AudioVoice::Settings& settings, bool loop) {
  Slot& slot = slots[static_cast<std::size_t>(index)];
  alSourceStop(slot.source);
  if (slot.clip != clip) {
    alSourcei(slot.source, AL_BUFFER, 0);
    alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    slot.clip = clip;
  }
  Apply(index, settings);
  // A source keeps its looping flag between uses, so it is set on each start.
  alSourcei(slot.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourceRewind(slot.source);
  alSourcePlay(slot.source);
  CheckError("playing", clip.get());
}

void AudioEngineState::ApplyToOwner(std::uint32_t owner, const AudioVoice::Settings& settings, int mainSlot) {
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    const Slot& slot = slots[static_cast<std::size_t>(i)];
    if (!slot.busy || slot.owner != owner) continue;
    Apply(i, settings);
    // Only the main slot follows the loop setting; the owner's other slots would otherwise repeat
    // without end.
    if (i == mainSlot) alSourcei(slot.source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
  }
  CheckError("changing a voice");
}

void AudioEngineState::StopOwner(std::uint32_t owner) {
  for (int i = 0; i < static_cast<int>(slots.size()); ++i)
    if (slots[static_cast<std::size_t>(i)].busy && slots[static_cast<std::size_t>(i)].owner == owner) StopSlot(i);
}

bool AudioEngineState::OwnerSounding(std::uint32_t owner) const {
  for (int i = 0; i < static_cast<int>(slots.size()); ++i)
    if (slots[static_cast<std::size_t>(i)].owner == owner && SlotSounding(i)) return true;
  return false;
}

// Tells whether a handle still means the sound it was made for. One with generation 5 fails once
// the slot is acquired again as 6, and the range check covers the -1 from Acquire and the empty
// pool after Close.
bool AudioEngineState::Owns(int index, std::uint32_t generation, std::uint32_t owner) const {
  if (index < 0 || index >= static_cast<int>(slots.size())) return false;
  const Slot& slot = slots[static_cast<std::size_t>(index)];
  return slot.busy && slot.generation == generation && slot.owner == owner;
}

void AudioEngineState::ApplyMasterGain() const {
  if (!Active()) return;
  MakeCurrent();
  alListenerf(AL_GAIN, mixer.MasterGain());
}

// Sources go before the buffers they hold, and the context stops being current before it is
// destroyed; the device closes last. A device without a context is handled too, and clearing the
// pointers lets the destructor call this again after a failed open.
void AudioEngineState::Close() {
  if (context) {
    MakeCurrent();
    for (Slot& slot : slots) {
      alSourceStop(slot.source);
      alSourcei(slot.source, AL_BUFFER, 0);
      alDeleteSources(1, &slot.source);
      slot.clip.reset();
    }
    for (auto& [id, buffer] : buffers) alDeleteBuffers(1, &buffer.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
  if (device) alcCloseDevice(device);
  slots.clear();
  buffers.clear();
  context = nullptr;
  device = nullptr;
  output = AudioOutput::None;
  sampleRate = 0;
}

AudioEngine::AudioEngine(const AudioSettings& settings) : _state(std::make_shared<AudioEngineState>()) {
  assert(settings.slotCount > 0 && "AudioSettings::slotCount must be at least 1");
  AudioEngineState& state = *_state;
  // A raw pointer is enough because the mixer is part of the state; a captured shared_ptr would
  // make the state keep itself alive.
  state.mixer.SetChangedCallback([raw = _state.get()] { raw->ApplyMasterGain(); });
  if (settings.output == AudioOutput::None) {
    Log::Info("Audio: sound is off (no audio device)");
    return;
  }
  bool opened = false;
  const char* failure = "";
  switch (settings.output) {
  case AudioOutput::Loopback:
    opened = OpenLoopback(state, settings);
    failure = "Audio: the loopback device could not be opened; sound is off";
    break;
  case AudioOutput::Null:
    opened = OpenNull(state, settings);
    failure = "Audio: the null output could not be opened; sound is off";
    break;
  default:
    opened = OpenDevice(state, settings);
    failure = "Audio: no sound device could be opened; sound is off";
    break;
  }
  openAlStarted = true;
  if (!opened) {
    state.Close();
    Log::Info(failure);
    return;
  }
  state.output = settings.output;
  alcMakeContextCurrent(state.context);
  alGetError();
  state.slots.resize(static_cast<std::size_t>(settings.slotCount));
  for (auto& slot : state.slots) {
    alGenSources(1, &slot.source);
    if (alGetError() != AL_NO_ERROR) {
      Log::Error("Audio: the device gave fewer than " + std::to_string(settings.slotCount) + " sources");
      // The pointer difference is the index of the slot that failed, so a failure at index 2
      // leaves 2 slots. The loop must end here because the resize removed the element it stands
      // on.
      state.slots.resize(static_cast<std::size_t>(&slot - state.slots.data()));
      break;
    }
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  state.ApplyMasterGain();
  SetListener({0, 0, 0});
  if (settings.output != AudioOutput::Loopback) {
    const ALCchar* name = alcGetString(state.device, ALC_DEVICE_SPECIFIER);
    Log::Info(std::string("Audio: playing through \"") + (name ? name : "?") + "\" at " +
              std::to_string(state.sampleRate) + " Hz");
  }
}

// The state may outlive the engine through other shared owners, so the device is closed here
// rather than with the last reference.
AudioEngine::~AudioEngine() { _state->Close(); }

bool AudioEngine::Active() const { return _state->Active(); }
AudioOutput AudioEngine::Output() const { return _state->output; }
int AudioEngine::SampleRate() const { return _state->sampleRate; }
int AudioEngine::SlotCount() const { return static_cast<int>(_state->slots.size()); }
AudioMixer& AudioEngine::Mixer() { return _state->mixer; }
const AudioMixer& AudioEngine::Mixer() const { return _state->mixer; }

AudioVoice AudioEngine::CreateVoice() { return AudioVoice(_state, _state->nextOwner++); }

bool AudioEngine::Preload(const AudioClipPtr& clip) {
  if (!_state->Active() || !clip || clip->Frames() == 0) return false;
  _state->MakeCurrent();
  return _state->BufferFor(clip) != 0;
}

// The position is stored even without a device, so ListenerPosition still answers. z is negated in
// all three vectors, as Apply does for sources; flipping only one side would put sounds in the
// wrong place.
void AudioEngine::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
  _state->listenerPosition = position;
  if (!_state->Active()) return;
  assert(glm::length(glm::cross(forward, up)) > 1e-6f &&
         "AudioEngine::SetListener: forward and up must not be parallel");
  _state->MakeCurrent();
  alListener3f(AL_POSITION, position.x, position.y, -position.z);
  const ALfloat orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

glm::vec3 AudioEngine::ListenerPosition() const { return _state->listenerPosition; }

// Call this regularly: finished slots keep their clips alive until Reclaim runs, and Acquire runs
// it only when it finds no free slot.
void AudioEngine::Update() {
  if (!_state->Active()) return;
  _state->MakeCurrent();
  _state->Reclaim();
}

int AudioEngine::PlayingCount() const {
  if (!_state->Active()) return 0;
  _state->MakeCurrent();
  int count = 0;
  for (int i = 0; i < static_cast<int>(_state->slots.size()); ++i) count += _state->SlotSounding(i) ? 1 : 0;
  return count;
}

std::vector<float> AudioEngine::Render(int frames) {
  assert(frames >= 0 && "AudioEngine::Render: frame count must not be negative");
  std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
  RenderInto(out);
  return out;
}

// Without a working loopback the span is filled with silence, so old contents never remain. Its
// length counts floats, not frames: 512 floats hold 256 frames.
void AudioEngine::RenderInto(std::span<float> out) {
  assert(out.size() % 2 == 0 && "AudioEngine::RenderInto: stereo output needs two floats a frame");
  if (_state->output != AudioOutput::Loopback || !_state->Active()) {
    std::fill(out.begin(), out.end(), 0.0f);
    return;
  }
  _state->MakeCurrent();
  _state->renderSamples(_state->device, out.data(), static_cast<ALCsizei>(out.size() / 2));
}

} // namespace Engine
