#pragma once
// The sound device and the mix: opens OpenAL Soft, owns a fixed pool of playing slots, the
// listener and the mixer. One per process in the game; tests may make their own in turn.
//
// Outputs: Device opens the default sound device (or `deviceName`; OpenAL Soft's null output
// when ALSOFT_DRIVERS=null). Null opens OpenAL Soft's null output, which mixes in real time to
// nowhere, so sounds start and end as they would on a device (headless runs); it sets
// ALSOFT_DRIVERS=null itself when that is unset and no engine has opened OpenAL in this process
// yet (OpenAL Soft picks its backend once). Loopback renders the mix into memory on request
// (Render), with no real-time wait, for tests. None, or an output that fails to open, leaves sound
// off: every call on the engine and its voices still works and does nothing, and one information
// line says so.
//
// Main thread only. Call Update once a frame so finished sounds give back their slots (slots are
// also reclaimed on demand, so a forgotten Update does not stop sound). Voices may outlive their
// engine: they become inert once it is gone. In a running game the AudioSystem owns the engine.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"

#include <glm/vec3.hpp>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

enum class AudioOutput { Device, Null, Loopback, None };

struct AudioSettings {
  AudioOutput output = AudioOutput::Device;
  // Device output only: a device name from OpenAL's list; empty opens the default device.
  std::string deviceName;
  // Loopback output only: the rendered mix's sample rate (stereo 32-bit float).
  int sampleRate = 44100;
  // Sounds that may play at once (main sounds and one-shots together). Made when the engine opens,
  // so playing never creates device objects.
  int slotCount = 32;
};

class AudioEngine {
public:
  explicit AudioEngine(const AudioSettings& settings = {});
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // True when a device (real, null or loopback) is open and sound is mixed.
  bool Active() const;
  // What the engine ended up with: None when sound is off, whatever was asked.
  AudioOutput Output() const;
  // Mix rate of the open device (0 when sound is off).
  int SampleRate() const;
  int SlotCount() const;

  AudioMixer& Mixer();
  const AudioMixer& Mixer() const;

  // A new voice with defaults: volume 1, pitch 1, no loop, 2D. The voice belongs to the caller.
  AudioVoice CreateVoice();
  // Uploads a clip to the device now instead of on its first play (so that first play does no
  // device allocation). Returns false when sound is off or the clip is empty.
  bool Preload(const AudioClipPtr& clip);

  // The ears of 3D voices, in the engine's world axes (Y up, +Z forward, +X right, as Transform).
  // `forward` and `up` need not be normalised but must not be parallel.
  void SetListener(const glm::vec3& position, const glm::vec3& forward = {0, 0, 1}, const glm::vec3& up = {0, 1, 0});
  glm::vec3 ListenerPosition() const;

  // Once a frame: gives back the slots of sounds that have ended.
  void Update();
  // Slots sounding right now (main sounds and one-shots).
  int PlayingCount() const;

  // Loopback only: advances the mix by `frames` sample frames and returns them interleaved stereo
  // (left, right, ...). With any other output it returns that many frames of silence.
  std::vector<float> Render(int frames);
  // Same into caller storage; `out.size()` must be even (two floats a frame).
  void RenderInto(std::span<float> out);

private:
  std::shared_ptr<AudioEngineState> _state;
};

} // namespace Engine
