/*
 * Checks the camera shake on its own, by advancing or evaluating a noise component directly, and
 * then through a loaded scene where the brain adds it to the view. Advancing moves a phase, and
 * the current offset is the profile evaluated at that phase, so tests can either step time or
 * sample any phase they like.
 */
#include "RigFixture.h"

#include <cmath>

using namespace Engine;

namespace {

class CameraNoiseTest : public RigFixture {
protected:
  CameraNoise& AddNoise(int seed, float gain) {
    auto& noise = S().CreateObject("noise").AddComponent<CameraNoise>();
    noise.seed = seed;
    noise.amplitudeGain = gain;
    // The amplitudes differ from axis to axis, so mixed-up axes would break the per-axis bounds.
    noise.positionAmplitude = {0.2f, 0.1f, 0.05f};
    noise.rotationAmplitude = {2.0f, 1.0f, 0.5f};
    return noise;
  }
};

TEST_F(CameraNoiseTest, TheSameSeedGivesTheSameShakeAndAnotherSeedAnother) {
  CameraNoise& a = AddNoise(7, 1);
  CameraNoise& b = AddNoise(7, 1);
  CameraNoise& other = AddNoise(8, 1);
  float largestDifference = 0;
  for (int i = 0; i < 600; ++i) {
    a.Advance(1.0f / 60);
    b.Advance(1.0f / 60);
    other.Advance(1.0f / 60);
    const NoiseOffset x = a.Current(), y = b.Current(), z = other.Current();
    ASSERT_EQ(x.position, y.position) << "frame " << i;
    ASSERT_EQ(x.rotation, y.rotation) << "frame " << i;
    // Two different shakes can cross at any moment, so the largest gap over the ten seconds is
    // compared and not that of a single frame.
    largestDifference = std::max(largestDifference, glm::length(x.position - z.position));
  }
  EXPECT_GT(largestDifference, 0.05f);
}

TEST_F(CameraNoiseTest, StaysWithinTheAmplitudeTimesTheGainAndMovesSmoothly) {
  for (float gain : {0.5f, 1.0f, 3.0f}) {
    SCOPED_TRACE(gain);
    CameraNoise& noise = AddNoise(3, gain);
    const glm::vec3 bound = noise.positionAmplitude * gain;
    glm::vec3 largest{0.0f};
    NoiseOffset previous = noise.Evaluate(0);
    for (int i = 1; i <= 6000; ++i) {
      const NoiseOffset offset = noise.Evaluate(i / 600.0);
      largest = glm::max(largest, glm::abs(offset.position));
      const glm::vec3 degrees = glm::degrees(glm::eulerAngles(offset.rotation));
      // Rotation is bounded by its overall length, not per axis: at gain 1 the limit is the length
      // of (2, 1, 0.5), about 2.29 degrees.
      ASSERT_LE(glm::length(degrees), glm::length(noise.rotationAmplitude * gain) + 1e-3f);
      // A shake, not a jitter: 1/600 s moves it by a small share of its range.
      ASSERT_LE(glm::length(offset.position - previous.position), 0.1f * glm::length(bound));
      previous = offset;
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_LE(largest[axis], bound[axis] + 1e-6f) << "axis " << axis;
      // The lower bound catches a shake that stays within its limits merely by being far too weak.
      EXPECT_GE(largest[axis], 0.5f * bound[axis]) << "axis " << axis << " uses its range";
    }
  }
}

TEST_F(CameraNoiseTest, GainZeroIsStillAndFrequencyGainWalksTheProfileFaster) {
  CameraNoise& noise = AddNoise(5, 0);
  for (int i = 0; i < 100; ++i) {
    const NoiseOffset offset = noise.Evaluate(i * 0.37);
    ASSERT_EQ(offset.position, glm::vec3(0));
    // glm takes w first, so this is the identity rotation.
    ASSERT_EQ(offset.rotation, glm::quat(1, 0, 0, 0));
  }
  noise.amplitudeGain = 1;
  noise.frequencyGain = 2;
  noise.Advance(0.25f);
  noise.frequencyGain = 0;
  noise.Advance(10);
  // The phase is accumulated: 0.25 s at gain 2 adds 0.5, and 10 s at gain 0 add nothing. Computing
  // it from total time and the present gain would give 0 and make the shake jump whenever the gain
  // changes.
  EXPECT_DOUBLE_EQ(noise.Phase(), 0.5);
  EXPECT_EQ(noise.Current().position, noise.Evaluate(0.5).position);
}

TEST_F(CameraNoiseTest, ShakesWhatTheBrainShowsWithoutMovingTheVirtualCamera) {
  Load(R"({"objects": [
    {"name": "Main Camera", "components": [{"class": "Camera"}, {"class": "CameraBrain"}]},
    {"name": "vcam", "position": [0, 5, -10], "components": [{"class": "VirtualCamera"},
      {"class": "CameraNoise", "_amplitudeGain": 2, "_seed": 11, "_positionAmplitude": [0.3, 0.3, 0.3]}]}
  ]})");
  auto& brain = Find<CameraBrain>("Main Camera");
  auto& noise = Find<CameraNoise>("vcam");
  const glm::vec3 home{0, 5, -10};
  float largest = 0;
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    const glm::vec3 offset = brain.GetTransform().Position() - home;
    largest = std::max(largest, glm::length(offset));
    // Amplitude 0.3 times gain 2 allows 0.6 on each axis, so the offset can be at most about 1.04
    // long.
    ASSERT_LE(glm::length(offset), glm::length(glm::vec3(0.6f)) + 1e-4f);
    ASSERT_EQ(noise.GetTransform().Position(), home) << "the shake never feeds back into the pose";
  }
  EXPECT_GT(largest, 0.1f);

  noise.amplitudeGain = 0;
  Frames(1);
  // Exact equality, since no part of earlier offsets may remain once the gain is zero.
  EXPECT_EQ(brain.GetTransform().Position(), home);
  EXPECT_EQ(brain.GetTransform().Rotation(), noise.GetTransform().Rotation());
}

} // namespace
