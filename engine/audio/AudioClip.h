#pragma once
// A decoded sound: 16-bit PCM samples, mono or stereo, at the rate of its file.
// Clips are loaded once and shared read-only (std::shared_ptr<const AudioClip>); any number of
// voices and engines may play the same clip. The engine uploads a clip to the sound device on its
// first play (or on AudioEngine::Preload) and keeps that copy while the clip lives.

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
  // Reads a RIFF/WAVE file: integer PCM of 8, 16, 24 or 32 bits or 32-bit float, one or two
  // channels. Samples are converted to 16-bit. A missing, truncated or unsupported file gives a
  // failure that names the file and what was wrong with it.
  // `name` stands for the file in messages and Name(); empty uses the path.
  static Result<std::shared_ptr<const AudioClip>> Load(const std::filesystem::path& path, const std::string& name = "");
  // Decodes WAV bytes already in memory; `name` stands for the file in error messages.
  static Result<std::shared_ptr<const AudioClip>> Decode(std::span<const std::uint8_t> bytes, const std::string& name);
  // A clip made from samples (interleaved when stereo). `channels` is 1 or 2.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                      std::vector<std::int16_t> samples);

  const std::string& Name() const { return _name; }
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return _channels; }
  // Sample frames (one sample per channel each).
  std::size_t Frames() const { return _samples.size() / static_cast<std::size_t>(_channels); }
  // Length in seconds at pitch 1.
  float Length() const { return static_cast<float>(Frames()) / static_cast<float>(_sampleRate); }
  // Interleaved samples.
  const std::vector<std::int16_t>& Samples() const { return _samples; }
  // Unique per clip for the life of the process; engines key their uploaded copies by it.
  std::uint64_t Id() const { return _id; }

  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

private:
  std::string _name;
  int _sampleRate;
  int _channels;
  std::vector<std::int16_t> _samples;
  std::uint64_t _id;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Engine
