/*
 * Runs transform tweens through a real Runtime, so that the frame loop, time scale, object
 * destruction and tween phases are tested together. TweenSystem::Install connects a manager to the
 * runtime; the Do... helpers then create tweens that move forward as Frames steps the runtime.
 * Results are read back from the transform, with rotations compared by the direction in which they
 * turn a unit vector.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Members are initialised in declaration order, and each builds on those above it: the runtime
// must exist before its scene and the tween manager, and the object before its transform.
struct TransformTweening : ::testing::Test {
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  Scene& scene = runtime.ActiveScene();
  TweenManager& tweens = TweenSystem::Install(runtime).Manager();
  GameObject& object = scene.CreateObject("mover");
  Transform& transform = object.GetTransform();

  // The default step of 0.25 is exact in binary, so four frames make exactly one second.
  void Frames(int count, double seconds = 0.25) {
    for (int i = 0; i < count; ++i) runtime.Frame(seconds);
  }
};

void ExpectVec(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST_F(TransformTweening, TheFrameLoopDrivesTweensAndInstallIsIdempotent) {
  EXPECT_EQ(&TweenSystem::Install(runtime).Manager(), &tweens);
  EXPECT_EQ(TweenManager::Current(), &tweens);
  DoMove(transform, {4, 0, 0}, 1).SetEase(Ease::Linear);
  Frames(2);
  ExpectVec(transform.Position(), {2, 0, 0});
  Frames(2);
  ExpectVec(transform.Position(), {4, 0, 0});
}

TEST_F(TransformTweening, FixedAndLateTweensRunInTheirPhases) {
  float fixed = 0, late = 0;
  Tweens::To<float>([&] { return fixed; }, [&](const float& v) { fixed = v; }, 1, 1)
      .SetEase(Ease::Linear)
      .SetUpdate(TweenUpdateType::Fixed);
  Tweens::To<float>([&] { return late; }, [&](const float& v) { late = v; }, 1, 1)
      .SetEase(Ease::Linear)
      .SetUpdate(TweenUpdateType::Late);
  Frames(1, 0.1); // five fixed steps of 0.02 s
  EXPECT_NEAR(fixed, 0.1f, 1e-4f);
  EXPECT_NEAR(late, 0.1f, 1e-4f);
}

TEST_F(TransformTweening, RealTimeDelayedCallsIgnoreAZeroTimeScale) {
  int real = 0, scaled = 0;
  Tweens::DelayedCall(0.5f, [&] { ++real; });
  // The last argument false makes this call follow scaled time, while the one above runs on real
  // time by default.
  Tweens::DelayedCall(
      0.5f, [&] { ++scaled; }, false);
  Time::SetTimeScale(0);
  Frames(4);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(scaled, 0);
  Time::SetTimeScale(1);
  // Two frames of 0.25 s supply the whole 0.5 s delay, since the four frames at scale 0 added
  // nothing to it.
  Frames(2);
  EXPECT_EQ(scaled, 1);
}

TEST_F(TransformTweening, DestroyingTheObjectStopsItsTweensSilently) {
  int callbacks = 0;
  TweenHandle move =
      DoLocalMove(transform, {0, 10, 0}, 1).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
  TweenHandle punch = DoPunchScale(transform, glm::vec3(1), 1);
  Frames(1);
  Destroy(object);
  Frames(1); // the object goes at the end of this frame
  Frames(8); // its tweens must not write into the freed transform (the sanitizer run checks)
  EXPECT_FALSE(move);
  EXPECT_FALSE(punch);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TransformTweening, LiteralRotationTurnsTwiceAndShortestStaysPut) {
  GameObject& other = scene.CreateObject("other");
  DoRotate(transform, {0, 0, 720}, 1, Tweens::RotateMode::FastBeyond360).SetEase(Ease::Linear);
  DoRotate(other.GetTransform(), {0, 0, 720}, 1).SetEase(Ease::Linear);
  // After an eighth of a second the literal turn has covered 720 / 8 = 90 degrees. The default
  // mode takes the shortest way, and 720 degrees is the same orientation as 0, so the other object
  // does not turn.
  runtime.Frame(0.125);
  ExpectVec(transform.Rotation() * glm::vec3(1, 0, 0), {0, 1, 0}); // 90 degrees about z
  ExpectVec(other.GetTransform().Rotation() * glm::vec3(1, 0, 0), {1, 0, 0});
  Frames(4);
  ExpectVec(transform.Rotation() * glm::vec3(1, 0, 0), {1, 0, 0});
}

TEST_F(TransformTweening, PunchesAndShakesReturnToRestAndKillByTransform) {
  transform.SetLocalScale(glm::vec3(2));
  transform.SetLocalPosition({1, 2, 3});
  DoPunchScale(transform, glm::vec3(0.5f), 0.5f, 8, 1);
  DoShakePosition(transform, 0.5f, glm::vec3(1), 20);
  DoPunchRotation(transform, {0, 30, 0}, 0.5f);
  runtime.Frame(0.125);
  EXPECT_NE(transform.LocalScale().x, 2);
  // Brings the total to 0.625 s, past the 0.5 s durations. The three tweens have then ended and
  // released themselves, which is why KillTweens below counts just the jump and the scale.
  Frames(2);
  ExpectVec(transform.LocalScale(), glm::vec3(2));
  ExpectVec(transform.LocalPosition(), {1, 2, 3});
  ExpectVec(transform.LocalRotation() * glm::vec3(0, 0, 1), {0, 0, 1});

  DoJump(transform, {5, 0, 0}, 1, 2, 1);
  DoScale(transform, 3.0f, 1);
  EXPECT_EQ(KillTweens(transform), 2);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}
