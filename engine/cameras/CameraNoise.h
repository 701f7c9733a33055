#pragma once
// CameraNoise: the shake channel of a virtual camera, a component on the virtual camera's object.
//
// A smooth random wobble of the camera's position (metres, along the camera's own axes) and
// rotation (degrees about them). Each of the six channels sums three sine waves whose
// frequencies and phases are drawn from `seed`, with weights that add up to 1, so a channel never
// leaves [-1, 1]; the offset is that times the channel's amplitude times `amplitudeGain`.
// `frequencyGain` scales how fast the profile is walked (0 freezes it, 2 shakes twice as fast);
// changing it mid-shake keeps the motion continuous, because the profile is walked by an
// accumulated phase rather than by the clock. The same seed and the same frame times give the
// same shake, bit for bit.
//
// Gameplay code drives the two gains (a shake feedback sets `amplitudeGain` and lowers it back
// to 0); the rest is tuning. The virtual camera advances the phase once per frame while a brain
// shows it.

#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>

namespace Engine {

struct NoiseOffset {
  glm::vec3 position{0.0f};                   // along the camera's right, up, forward
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // applied after the camera's own rotation
};

class CameraNoise : public Component {
public:
  float amplitudeGain = 1;
  float frequencyGain = 1;
  int seed = 1;
  glm::vec3 positionAmplitude{0.1f, 0.1f, 0.0f}; // metres at gain 1
  glm::vec3 rotationAmplitude{1.0f, 1.0f, 0.5f}; // degrees at gain 1 (pitch, yaw, roll)
  float frequency = 1.5f;                        // cycles per second of the slowest wave at gain 1

  // Walks the profile by `deltaTime` seconds times `frequencyGain`.
  void Advance(float deltaTime);
  // The offset at the current phase, with the gains as they are now.
  NoiseOffset Current() const { return Evaluate(_phase); }
  // The offset at a given phase (seconds of profile at frequency gain 1).
  NoiseOffset Evaluate(double phase) const;
  double Phase() const { return _phase; }
  // Back to the start of the profile.
  void ResetPhase() { _phase = 0; }

  void VisitFields(FieldVisitor& visitor) override;

private:
  struct Wave {
    float weight;
    float frequency; // relative to `frequency`
    float phase;     // radians
  };
  static constexpr int kChannels = 6;
  static constexpr int kWaves = 3;
  using Profile = std::array<std::array<Wave, kWaves>, kChannels>;

  const Profile& ProfileForSeed() const;

  double _phase = 0;
  mutable Profile _profile{};
  mutable int _profileSeed = 0;
  mutable bool _profileBuilt = false;
};

} // namespace Engine
