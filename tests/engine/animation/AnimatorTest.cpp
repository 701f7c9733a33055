/*
 * Plays short clips through an Animator and checks the resulting joint angles, fade weights, clip
 * times, events and root motion. The tests share the fixture's animator, figure, scene and
 * runtime: each starts a clip, advances with Frames, where one frame is 0.125 s, and reads the
 * pose back, often as the spine's angle about X. Held clips give a constant angle, so a blend
 * shows its weight directly, while sweep clips turn at a steady rate, so the angle shows the clip
 * time. A pose is read after at least one frame, because that is when it is applied.
 */
#include "AnimationFixture.h"

#include "engine/core/Log.h"

using namespace Engine;
using namespace AnimationTest;

namespace {

using AnimatorPlayback = AnimatorFixture;

const auto kSpineUp = [] { return HoldClip("Up", {{Joint::Spine, {0, 0, 0}}}); };
const auto kSpineForward = [] { return HoldClip("Forward", {{Joint::Spine, {90, 0, 0}}}); };

} // namespace

TEST_F(AnimatorPlayback, FindsTheJointsAndPosesThemRelativeToTheirBindPose) {
  EXPECT_EQ(animator->BoundJointCount(), static_cast<int>(kJointCount));

  // A figure whose joints appear after its Animator was added is picked up on the next frame,
  // and a joint with its own bind rotation keeps it under the clip's rotation.
  FigureLayout layout = FigureLayout::Standard();
  // The head's bind rotation has to be changed before Figure::Build, which creates the joints from
  // this layout.
  for (FigureBone& bone : layout.joints)
    if (bone.name == JointNames::Head) bone.rotation = {0, 30, 0};
  GameObject& late = scene.CreateObject("Late");
  auto& lateAnimator = late.AddComponent<Animator>();
  EXPECT_EQ(lateAnimator.BoundJointCount(), 0);
  ASSERT_TRUE(Figure::Build(late, layout).Ok());
  lateAnimator.Play(HoldClip("Nod", {{Joint::Head, {20, 0, 0}}}));
  Frames(1);
  EXPECT_EQ(lateAnimator.BoundJointCount(), static_cast<int>(kJointCount));
  // The bind rotation stands on the left, so the clip's 20 degrees about X apply in the frame
  // already turned 30 degrees about Y. Swapping the factors gives a different rotation, since
  // turns about different axes do not commute.
  EXPECT_LT(AngleBetween(lateAnimator.JointTransform(Joint::Head)->LocalRotation(), Euler(0, 30, 0) * Euler(20, 0, 0)),
            0.01f);
  // Joints the clip does not key stay at bind.
  EXPECT_LT(AngleBetween(lateAnimator.JointTransform(Joint::Spine)->LocalRotation(), glm::quat(1, 0, 0, 0)), 0.01f);
}

TEST_F(AnimatorPlayback, CrossFadeWeightsFollowFixedTime) {
  animator->Play(kSpineUp());
  Frames(1);
  animator->CrossFade(kSpineForward(), 0.5f);
  EXPECT_TRUE(animator->IsInTransition());
  // The clip being faded in counts as the current one as soon as the fade is requested, before any
  // frame has run.
  EXPECT_EQ(animator->CurrentClipName(), "Forward");
  struct Row {
    double seconds; // since the fade began
    float weight;   // of the clip faded in
  };
  // The weight is the elapsed time divided by the 0.5 s fade, held at 1 afterwards: 0.125 / 0.5 =
  // 0.25, and 0.625 s still gives 1.
  const Row rows[] = {{0.125, 0.25f}, {0.25, 0.5f}, {0.375, 0.75f}, {0.5, 1.0f}, {0.625, 1.0f}};
  double elapsed = 0;
  for (const Row& row : rows) {
    // The small slack stops rounding in the sum from running an extra frame. Each row lies one
    // frame after the last.
    while (elapsed < row.seconds - 1e-9) {
      Frames(1);
      elapsed += 0.125;
    }
    SCOPED_TRACE(row.seconds);
    EXPECT_NEAR(animator->CurrentWeight(), row.weight, 1e-5f);
    // Both clips turn the spine about X, from 0 to 90 degrees, so a weight of 0.25 shows as 22.5
    // degrees.
    EXPECT_NEAR(AngleX(Joint::Spine), 90 * row.weight, 0.05f);
  }
  EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorPlayback, NormalizedFadeIsAFractionOfTheClipFadedFrom) {
  animator->Play(HoldClip("Up", {{Joint::Spine, {0, 0, 0}}}, 2.0f));
  Frames(1);
  animator->CrossFadeNormalized(kSpineForward(), 0.5f); // half of a 2 s clip: 1 s
  // Four frames are 0.5 s, half of the 1 s fade. Taking 0.5 as seconds would have finished the
  // fade here.
  Frames(4);
  EXPECT_NEAR(animator->CurrentWeight(), 0.5f, 1e-5f);
  Frames(4);
  EXPECT_NEAR(animator->CurrentWeight(), 1.0f, 1e-5f);
}

TEST_F(AnimatorPlayback, AFadeInterruptedMidwayContinuesFromWhatItShowed) {
  animator->Play(kSpineUp());
  Frames(1);
  animator->CrossFade(kSpineForward(), 0.5f);
  Frames(2);
  ASSERT_NEAR(AngleX(Joint::Spine), 45, 0.05f);
  animator->CrossFade(HoldClip("Back", {{Joint::Spine, {-90, 0, 0}}}), 1.0f);
  // A tiny step moves the new 1 s fade by a weight of about 0.0001, or 0.0135 of the 135 degrees
  // between 45 and -90. A fade starting from either clip's own pose would miss 45 clearly.
  runtime.Frame(1e-4); // no jump: still about where the first fade was
  EXPECT_NEAR(AngleX(Joint::Spine), 45, 0.1f);
  Frames(4); // half-way from 45 to -90
  // 45 + 0.5 * (-90 - 45) = -22.5; the tolerance also covers the extra 0.0001 s.
  EXPECT_NEAR(AngleX(Joint::Spine), -22.5f, 0.2f);
  Frames(4);
  EXPECT_NEAR(AngleX(Joint::Spine), -90, 0.05f);
}

TEST_F(AnimatorPlayback, PlayingTheClipALayerPlaysContinuesIt) {
  auto clip = SweepClip("Sweep", Joint::Spine, 0, 80, 1, true);
  animator->Play(clip);
  Frames(2);
  // Neither call may restart the clip or begin a fade, so the time stays at the two frames already
  // played, 0.25 s.
  animator->Play(clip);
  animator->CrossFade(clip, 0.3f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_DOUBLE_EQ(animator->Time(), 0.25);
  animator->Play(clip, 0, 0.5f); // an explicit time restarts it there
  EXPECT_DOUBLE_EQ(animator->Time(), 0.5);
  animator->Restart();
  EXPECT_DOUBLE_EQ(animator->Time(), 0.0);
}

TEST_F(AnimatorPlayback, AMaskKeepsTheJointsOfTheLayerBelow) {
  animator->Play(HoldClip("Run", {{Joint::LeftUpperLeg, {30, 0, 0}}, {Joint::LeftUpperArm, {20, 0, 0}}}));
  animator->Play(HoldClip("Aim", {{Joint::LeftUpperLeg, {-60, 0, 0}}, {Joint::LeftUpperArm, {-90, 0, 0}}}), 1);
  animator->SetLayerMask(1, AvatarMask::UpperBody());
  Frames(1);
  // The legs lie outside the upper-body mask, so the base layer's 30 degrees show although layer 1
  // keys the same joint.
  EXPECT_NEAR(AngleX(Joint::LeftUpperLeg), 30, 0.05f);
  EXPECT_NEAR(AngleX(Joint::LeftUpperArm), -90, 0.05f);

  animator->SetLayerWeight(1, 0.5f); // half-way between the layers, masked joints only
  Frames(1);
  // 20 + 0.5 * (-90 - 20) = -35.
  EXPECT_NEAR(AngleX(Joint::LeftUpperArm), -35, 0.05f);
  EXPECT_NEAR(AngleX(Joint::LeftUpperLeg), 30, 0.05f);

  animator->Stop(1);
  Frames(1);
  // With layer 1 stopped, the arm returns to the base layer's angle instead of holding the last
  // blend.
  EXPECT_NEAR(AngleX(Joint::LeftUpperArm), 20, 0.05f);
  EXPECT_EQ(animator->CurrentClipName(1), "");
}

TEST_F(AnimatorPlayback, AFadeOnAnEmptyLayerFadesTheLayerIn) {
  animator->Play(kSpineUp());
  animator->SetLayerMask(1, AvatarMask::UpperBody());
  // Layer 1 has no clip to fade from, so the blend starts from what the base layer shows: 0
  // degrees, then 45 after 0.25 s of the 0.5 s fade.
  animator->CrossFade(kSpineForward(), 0.5f, 1);
  Frames(2);
  EXPECT_NEAR(animator->CurrentWeight(1), 0.5f, 1e-5f);
  EXPECT_NEAR(AngleX(Joint::Spine), 45, 0.05f);
  Frames(2);
  EXPECT_NEAR(AngleX(Joint::Spine), 90, 0.05f);
}

TEST_F(AnimatorPlayback, ANonLoopingClipHoldsItsLastPose) {
  auto once = SweepClip("Once", Joint::Spine, 0, 60, 1, false);
  animator->Play(once);
  Frames(4);
  EXPECT_TRUE(animator->IsPlaying());
  EXPECT_NEAR(AngleX(Joint::Spine), 30, 0.05f);
  // Sixteen frames make 2 s on a 1 s clip. The normalized time runs on to 2.0 while the pose stays
  // at the last key, and the finished clip remains the current one.
  Frames(12);
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_EQ(animator->CurrentClipName(), "Once");
  EXPECT_NEAR(animator->NormalizedTime(), 2.0, 1e-9);
  EXPECT_NEAR(AngleX(Joint::Spine), 60, 0.05f);

  // The same clip looping wraps instead.
  animator->Play(SweepClip("Loop", Joint::Spine, 0, 60, 1, true));
  Frames(10);
  EXPECT_TRUE(animator->IsPlaying());
  EXPECT_NEAR(animator->NormalizedTime(), 1.25, 1e-9);
  // 1.25 passes wrap to a quarter of the sweep: 0.25 * 60 = 15.
  EXPECT_NEAR(AngleX(Joint::Spine), 15, 0.05f);
}

TEST_F(AnimatorPlayback, StoppingTheBaseLayerHoldsItsPose) {
  animator->Play(SweepClip("Once", Joint::Spine, 0, 60, 1, true));
  Frames(4);
  animator->Stop();
  EXPECT_FALSE(animator->IsPlaying());
  // The clip loops, so had it kept running, these four frames would have brought the spine round
  // to 0 instead of leaving it at 30.
  Frames(4);
  EXPECT_NEAR(AngleX(Joint::Spine), 30, 0.05f);
}

TEST_F(AnimatorPlayback, SpeedScalesClipTime) {
  struct Row {
    float animatorSpeed;
    float stateSpeed;
    int frames;
    double clipTime;
  };
  // Clip time is frames * 0.125 * animatorSpeed * stateSpeed, so 4 frames at 2 x 0.5 give 0.5 s.
  const Row rows[] = {{1, 1, 4, 0.5}, {2, 1, 4, 1.0}, {0.5f, 1, 4, 0.25}, {2, 0.5f, 4, 0.5}, {0, 1, 4, 0.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.animatorSpeed << " x " << row.stateSpeed);
    // The animator is reused for every row, so the start time is given explicitly and both speeds
    // are set again.
    animator->Play(SweepClip("Sweep", Joint::Spine, 0, 80, 4, true), 0, 0);
    animator->SetSpeed(row.animatorSpeed);
    animator->SetStateSpeed(0, row.stateSpeed);
    Frames(row.frames);
    EXPECT_NEAR(animator->Time(), row.clipTime, 1e-9);
    // The sweep covers 80 degrees in 4 s, which is 20 degrees per second.
    EXPECT_NEAR(AngleX(Joint::Spine), 20 * row.clipTime, 0.05f);
  }
}

TEST_F(AnimatorPlayback, TimeScaleZeroFreezesUnlessUnscaled) {
  animator->Play(SweepClip("Sweep", Joint::Spine, 0, 80, 4, true));
  Frames(2);
  // The time scale is global and outlives this test, so it is put back to 1 at the end. The checks
  // in between are EXPECTs, which do not return early and skip that.
  Time::SetTimeScale(0);
  const float frozen = AngleX(Joint::Spine);
  animator->CrossFade(kSpineForward(), 0.25f);
  Frames(8);
  EXPECT_NEAR(AngleX(Joint::Spine), frozen, 1e-4f);
  EXPECT_NEAR(animator->CurrentWeight(), 0.0f, 1e-6f);

  animator->SetUpdateUnscaled(true);
  // Two unscaled frames are 0.25 s, the whole length of the fade that stood still until now.
  Frames(2);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(AngleX(Joint::Spine), 90, 0.05f);
  Time::SetTimeScale(1);
}

TEST_F(AnimatorPlayback, EventsFireOncePerPassIncludingLoops) {
  // The clip is copied so that an event can be added to it. It lasts 0.5 s and loops, which puts
  // the event at 0.1, 0.6 and 1.1 s of playing time.
  auto clip = std::make_shared<AnimationClip>(*SweepClip("Step", Joint::Spine, 0, 10, 0.5f, true));
  clip->AddEvent("Foot", 0.1f);
  std::vector<std::string> heard;
  animator->EventFired.Subscribe([&](const AnimationEventInfo& e) { heard.push_back(e.clipName + ":" + e.name); });
  animator->Play(std::shared_ptr<const AnimationClip>(clip));
  Frames(1); // 0.125: passed 0.1
  EXPECT_EQ(heard.size(), 1u);
  Frames(3); // 0.5: not yet round again
  EXPECT_EQ(heard.size(), 1u);
  Frames(1); // 0.625 = 0.5 + 0.125
  EXPECT_EQ(heard.size(), 2u);
  runtime.Frame(0.3); // 0.925: no event between 0.625 and 0.925 (next at 1.1)
  runtime.Frame(0.3); // 1.225: passes 1.1
  EXPECT_EQ(heard, (std::vector<std::string>{"Step:Foot", "Step:Foot", "Step:Foot"}));
}

TEST_F(AnimatorPlayback, RootMotionMovesTheObjectOrTheHips) {
  auto clip = std::make_shared<AnimationClip>();
  clip->SetName("Lunge");
  clip->SetLooping(true);
  clip->AddRootKey(0, {0, 0, 0});
  clip->AddRootKey(1, {0, -0.2f, 2});
  const glm::vec3 hipsBind = animator->JointTransform(Joint::Hips)->LocalPosition();

  animator->Play(std::shared_ptr<const AnimationClip>(clip));
  Frames(4);
  // Without root motion the hips carry the movement: half of the 2 units along Z after 0.5 s,
  // while the object stays put.
  EXPECT_NEAR(animator->JointTransform(Joint::Hips)->LocalPosition().z, hipsBind.z + 1, 1e-4f);
  EXPECT_NEAR(figure.GetTransform().Position().z, 0, 1e-6f);

  figure.GetTransform().SetEulerAngles({0, 90, 0}); // facing +X
  animator->SetApplyRootMotion(true);
  // The distance across the loop is 1 unit to the end plus 0.5 from the start. The unit played
  // before root motion was switched on is not added to the object.
  Frames(6); // 0.5 -> 1.25 s: crosses the loop, 1.5 units further
  const glm::vec3 hips = animator->JointTransform(Joint::Hips)->LocalPosition();
  EXPECT_NEAR(hips.z, hipsBind.z, 1e-5f);
  // The object takes the horizontal part and the hips keep the vertical one: a quarter of -0.2 at
  // 0.25 s into the second pass.
  EXPECT_NEAR(hips.y, hipsBind.y - 0.05f, 1e-4f);
  EXPECT_NEAR(figure.GetTransform().Position().x, 1.5f, 1e-4f);
}

TEST_F(AnimatorPlayback, PlayingNoClipIsReportedAndChangesNothing) {
  Log::Capture capture;
  animator->Play(kSpineForward());
  // An empty reference must leave the running clip alone and log a message, not stop the layer.
  animator->Play(AssetRef<AnimationClip>{});
  EXPECT_EQ(animator->CurrentClipName(), "Forward");
  EXPECT_TRUE(capture.Contains("asked to play no clip"));
}
