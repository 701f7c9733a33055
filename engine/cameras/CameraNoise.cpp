/*
 * Produces a repeatable shake from a seed and an accumulated phase. The seed is expanded once into
 * a cached table of sine waves, `Advance` moves the phase, and `Evaluate` sums the waves at a
 * phase and scales them into a position and rotation offset. Evaluating never moves the phase, so
 * the same phase and settings give the same offset.
 */
#include "engine/cameras/CameraNoise.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// SplitMix64: a tiny, well-mixed generator, so every seed gives an unrelated profile.
class SeedStream {
public:
  explicit SeedStream(std::uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  float Next01() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float's mantissa exactly, so the result can reach 0 but stays below 1.
    return float(z >> 40) / float(1ull << 24);
  }
  float Range(float low, float high) { return low + (high - low) * Next01(); }

private:
  std::uint64_t _state;
};

} // namespace

const CameraNoise::Profile& CameraNoise::ProfileForSeed() const {
  // The flag is needed besides the seed comparison: `_profileSeed` starts at 0, which is also a
  // valid seed, and the table would otherwise stay all zero.
  if (_profileBuilt && _profileSeed == seed) return _profile;
  SeedStream stream(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
  // Three octaves of rising frequency and falling weight: a slow sway with a finer tremble on it.
  constexpr float kOctaveFrequency[kWaves] = {1.0f, 2.3f, 5.1f};
  constexpr float kOctaveWeight[kWaves] = {0.6f, 0.28f, 0.12f};
  for (auto& channel : _profile) {
    float total = 0;
    for (int i = 0; i < kWaves; ++i) {
      channel[i].weight = kOctaveWeight[i] * stream.Range(0.7f, 1.3f);
      // At the default `frequency` of 1.5 the slowest wave lands between 1.2 and 1.875 cycles per
      // second. The order of the three draws is part of the result: swapping them changes the
      // shake of every seed.
      channel[i].frequency = kOctaveFrequency[i] * stream.Range(0.8f, 1.25f);
      channel[i].phase = stream.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
      total += channel[i].weight;
    }
    for (Wave& wave : channel) wave.weight /= total;
  }
  _profileSeed = seed;
  _profileBuilt = true;
  return _profile;
}

// The gain is applied to each step before summing, so a new gain bends the path from here on
// instead of rescaling the phase already walked.
void CameraNoise::Advance(float deltaTime) { _phase += double(deltaTime) * double(frequencyGain); }

NoiseOffset CameraNoise::Evaluate(double phase) const {
  NoiseOffset offset;
  // Zero gain returns the identity offset without building the profile; the phase still moves on
  // through `Advance`.
  if (amplitudeGain == 0.0f) return offset;
  const Profile& profile = ProfileForSeed();
  float value[kChannels];
  for (int c = 0; c < kChannels; ++c) {
    double sum = 0;
    for (const Wave& wave : profile[c])
      sum += wave.weight * std::sin(2.0 * std::numbers::pi * frequency * wave.frequency * phase + wave.phase);
    // Rounding could push a sum of weights 1 a hair past 1; the bound is part of the contract.
    value[c] = glm::clamp(float(sum), -1.0f, 1.0f) * amplitudeGain;
  }
  offset.position = glm::vec3(value[0], value[1], value[2]) * positionAmplitude;
  offset.rotation = Transform::EulerToQuat(glm::vec3(value[3], value[4], value[5]) * rotationAmplitude);
  return offset;
}

void CameraNoise::VisitFields(FieldVisitor& visitor) {
  visitor.Field("_amplitudeGain", amplitudeGain);
  visitor.Field("_frequencyGain", frequencyGain);
  visitor.Field("_seed", seed);
  visitor.Field("_positionAmplitude", positionAmplitude);
  visitor.Field("_rotationAmplitude", rotationAmplitude);
  visitor.Field("_frequency", frequency);
}

} // namespace Engine
