#pragma once
// Helpers for audio tests: tone clips and level measurements of a rendered stereo mix.

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace AudioTest {

constexpr int Rate = 44100;

// A mono sine clip of `seconds` at `amplitude` (0..1 of full scale).
inline Engine::AudioClipPtr Tone(float seconds, float amplitude = 0.25f, float hz = 440.0f) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * Rate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(
        std::lround(amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / Rate)));
  return Engine::AudioClip::FromSamples("tone", Rate, 1, std::move(samples));
}

// Root mean square over both channels, or one (0 left, 1 right) of an interleaved stereo mix.
inline float Rms(std::span<const float> mix, int channel = -1) {
  double sum = 0.0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < mix.size(); ++i) {
    if (channel >= 0 && static_cast<int>(i % 2) != channel) continue;
    sum += static_cast<double>(mix[i]) * mix[i];
    ++count;
  }
  return count ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
}

inline float Peak(std::span<const float> mix) {
  float peak = 0.0f;
  for (float v : mix) peak = std::max(peak, std::abs(v));
  return peak;
}

// Index of the last frame louder than `threshold`, or -1 when all are quieter.
inline long LastAudibleFrame(std::span<const float> mix, float threshold = 1e-4f) {
  for (long i = static_cast<long>(mix.size()) - 1; i >= 0; --i)
    if (std::abs(mix[static_cast<std::size_t>(i)]) > threshold) return i / 2;
  return -1;
}

} // namespace AudioTest
