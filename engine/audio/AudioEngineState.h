#pragma once
// Private to engine/audio: the OpenAL objects behind AudioEngine and its voices.
// Slots are OpenAL sources made once at start; a slot is busy from the play that takes it until
// its sound ends or is stopped. Each take bumps the slot's generation so a voice's old reference
// to a slot that was reused reads as gone.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

struct AudioEngineState {
  struct Slot {
    ALuint source = 0;
    std::uint32_t generation = 0;
    bool busy = false;
    bool oneShot = false;
    std::uint32_t owner = 0;
    float volumeScale = 1.0f;
    std::uint64_t started = 0;
    AudioClipPtr clip;
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  AudioOutput output = AudioOutput::None;
  int sampleRate = 0;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::vector<Slot> slots;
  std::unordered_map<std::uint64_t, Buffer> buffers;
  AudioMixer mixer;
  glm::vec3 listenerPosition{0.0f};
  std::uint32_t nextOwner = 1;
  std::uint64_t playCounter = 0;
  bool reportedFullPool = false;
  void(ALC_APIENTRY* renderSamples)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;

  bool Active() const { return context != nullptr; }
  // Makes this engine's context the current one (tests may hold several engines).
  void MakeCurrent() const;
  // Logs any pending OpenAL error, naming what was being done (and to which clip); builds no
  // text unless there is an error, so the play path does not allocate.
  void CheckError(const char* doing, const AudioClip* clip = nullptr) const;

  ALuint BufferFor(const AudioClipPtr& clip);
  // A free slot, reclaiming ended sounds first; steals the oldest one-shot when none is free.
  // -1 when every slot holds a main sound.
  int Acquire(std::uint32_t owner, bool oneShot);
  void Start(int slot, const AudioClipPtr& clip, const AudioVoice::Settings& settings, bool loop);
  void Apply(int slot, const AudioVoice::Settings& settings) const;
  void ApplyToOwner(std::uint32_t owner, const AudioVoice::Settings& settings, int mainSlot);
  void StopSlot(int slot);
  void StopOwner(std::uint32_t owner);
  bool SlotSounding(int slot) const;
  bool OwnerSounding(std::uint32_t owner) const;
  bool Owns(int slot, std::uint32_t generation, std::uint32_t owner) const;
  void Reclaim();
  void ApplyMasterGain() const;
  void Close();
};

} // namespace Engine
