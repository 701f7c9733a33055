/*
 * Checks the behaviour that animations share, using a one-unit move along x as the sample:
 * playing, restarting, looping, stopping, chaining, delays, random end values and removal of the
 * target. Tests build movers with Mover, start them and compare the local x with the linear path
 * at chosen times. RunUntil takes absolute simulated time, so tests that use it start playing
 * before they run a frame. The last test drives two movers from scripted key presses.
 */
#include "AnimationTestSupport.h"

#include "animations/MovementAnimation.h"
#include "animations/TargetRemoval.h"
#include "animations/TweenCheck.h"
#include "animations/TweenSettings.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Quarn::Animations;

namespace {

class QAnimationTest : public AnimationTest::AnimationFixture {
protected:
  // The handler is set through a static call and outlives the fixture. The loop test installs one
  // that refers to its own local vector, so it has to be cleared before another test can trigger
  // it.
  ~QAnimationTest() override { TargetRemoval::SetKillSelfHandler(nullptr); }

  // An object with a local move along x from 0 to 1, linear, played by script.
  MovementAnimation& Mover(const std::string& name = "Mover", float length = 0.5f) {
    Engine::GameObject& object = scene.CreateObject(name);
    // Added while inactive, so that it does not play on enable before it is set up.
    object.SetActive(false);
    auto& move = object.AddComponent<MovementAnimation>();
    move._playMode = AnimationPlayMode::PlayByScript;
    move._endPoint = {1, 0, 0};
    move._isLocal = true;
    move._ease = Engine::Ease::Linear;
    move.duration = length;
    object.SetActive(true);
    return move;
  }
  static float X(QAnimation& a) { return a.GetTransform().LocalPosition().x; }
};

TEST_F(QAnimationTest, OneShotRestartsItsChainThenRaisesCompleted) {
  MovementAnimation& a = Mover("A");
  MovementAnimation& b = Mover("B");
  MovementAnimation& c = Mover("C");
  a._onComplete = {Engine::Ref<QAnimation>(b), Engine::Ref<QAnimation>(c)};
  std::vector<std::string> seen;
  a.Completed.Subscribe([&] {
    seen.push_back(std::string("completed, chain playing: ") + (b.IsPlaying() && c.IsPlaying() ? "yes" : "no"));
  });

  // The first animation ends at 0.5 s, restarts the other two and then raises Completed, so the
  // subscriber already sees both playing. They end near 1.0 s, within the 1.2 s run in total.
  a.Play();
  EXPECT_FALSE(b.IsPlaying());
  RunFor(0.6);
  EXPECT_EQ(seen, std::vector<std::string>{"completed, chain playing: yes"});
  EXPECT_NEAR(X(a), 1.0f, 1e-4f);
  RunFor(0.6);
  EXPECT_NEAR(X(b), 1.0f, 1e-4f);
  EXPECT_NEAR(X(c), 1.0f, 1e-4f);
  EXPECT_EQ(seen.size(), 1u);
}

// Halves of 0.5 s with a 0.25 s pause after each: forward 0-0.5, pause, backward 0.75-1.25,
// pause, forward 1.5-2.0, pause, backward 2.25-2.75, pause until 3.0.
struct LoopCase {
  // Counts halves, not cycles: 4 is two forward and backward pairs. A count of 3 also plays four
  // halves, because cycles are not cut short.
  int loops;
  bool destroyOnFinish;
  int expectedCompleted;
};

class QAnimationLoops : public QAnimationTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(QAnimationLoops, PlaysWholeCyclesWithPausesAndCompletesOnlyOnAnExactCount) {
  const LoopCase param = GetParam();
  MovementAnimation& move = Mover();
  move._loops = param.loops;
  move.delayBetweenYoyo = 0.25f;
  move.delayBetweenCycles = 0.25f;
  move._destroyOnFinish = param.destroyOnFinish;
  std::vector<std::pair<Engine::GameObject*, float>> removals;
  // Records the removal instead of carrying it out, so the mover survives for the checks that
  // follow.
  TargetRemoval::SetKillSelfHandler(
      [&](Engine::GameObject& object, float delay, bool) { removals.emplace_back(&object, delay); });
  int completed = 0;
  move.Completed.Subscribe([&] { ++completed; });

  move.Play();
  struct Sample {
    double time;
    float x;
  };
  const float tolerance = 0.05f;
  // The samples fall in the middle of a half or inside a pause. One frame moves x by (1/60) / 0.5
  // = 0.033, so the tolerance of 0.05 allows for one frame of lag but not two.
  for (const Sample s : {Sample{0.25, 0.5f}, Sample{0.6, 1.0f}, Sample{1.0, 0.5f}, Sample{1.4, 0.0f},
                         Sample{1.75, 0.5f}, Sample{2.1, 1.0f}, Sample{2.5, 0.5f}, Sample{2.9, 0.0f}}) {
    RunUntil(s.time);
    EXPECT_NEAR(X(move), s.x, tolerance) << "loops " << param.loops << " at " << s.time;
  }
  RunUntil(3.1);
  EXPECT_FALSE(move.IsLoopRoutineRunning()) << "the loop routine ends after two cycles";
  RunUntil(3.6);
  EXPECT_NEAR(X(move), 0.0f, 1e-4f) << "nothing moves after the last cycle";
  EXPECT_EQ(completed, param.expectedCompleted);
  ASSERT_EQ(removals.size(), static_cast<std::size_t>(param.expectedCompleted));
  if (!removals.empty()) {
    EXPECT_EQ(removals[0].first, &move.GetGameObject());
    EXPECT_NEAR(removals[0].second, 0.5f + TweenSettings::OrDefaults().killDelay, 1e-6f);
  }
}

// Completed and the removal need both an exact count and _destroyOnFinish. With 3 the count is
// overshot by the fourth half, so neither happens even when the flag is set.
INSTANTIATE_TEST_SUITE_P(Counts, QAnimationLoops,
                         ::testing::Values(LoopCase{4, false, 0}, LoopCase{4, true, 1}, LoopCase{3, false, 0},
                                           LoopCase{3, true, 0}));

TEST_F(QAnimationTest, EndlessLoopStopEndsAfterTheHalfUnderWayWhenACyclePauseIsSet) {
  MovementAnimation& move = Mover();
  move._loops = -1;
  move.delayBetweenCycles = 0.25f;
  move.Play();
  RunUntil(0.25);
  // With a cycle pause set, Stop ends the loop routine but leaves the current tween running, so x
  // still goes from about 0.5 to 1.
  ASSERT_NE(move.Stop(), nullptr);
  EXPECT_FALSE(move.IsLoopRoutineRunning());
  RunUntil(1.5);
  EXPECT_NEAR(X(move), 1.0f, 1e-4f) << "the forward half finished, no backward half followed";
}

TEST_F(QAnimationTest, EndlessLoopStopWithoutCyclePauseOnlyPausesUntilTheRoutineMovesOn) {
  MovementAnimation& move = Mover();
  move._loops = -1;
  move.Play();
  RunUntil(0.25);
  // Without a cycle pause, Stop holds the tween but the routine lives on. It starts the backward
  // half at about 0.5 s, so x is held at 0.45 s and has dropped by 0.75 s.
  move.Stop();
  const float held = X(move);
  RunUntil(0.45);
  EXPECT_FLOAT_EQ(X(move), held) << "paused";
  EXPECT_TRUE(move.IsLoopRoutineRunning());
  RunUntil(0.75);
  EXPECT_LT(X(move), held) << "the routine played the backward half";
}

TEST_F(QAnimationTest, StopBeforeAnyBuildDoesNothing) {
  MovementAnimation& move = Mover();
  EXPECT_EQ(move.Stop(), nullptr);
}

TEST_F(QAnimationTest, StartDelayAppliesToTheFirstPlayAfterAResetOnly) {
  MovementAnimation& move = Mover();
  move.startDelay = 0.5f;
  move.Play();
  RunUntil(0.4);
  EXPECT_FLOAT_EQ(X(move), 0.0f) << "waiting out the start delay";
  RunUntil(1.1);
  EXPECT_NEAR(X(move), 1.0f, 1e-4f);

  // Three frames are 0.05 s, which puts x near 0.1. Had the 0.5 s start delay applied again, x
  // would still be 0.
  move.Restart();
  RunFrames(3);
  EXPECT_GT(X(move), 0.0f);
  EXPECT_LT(X(move), 0.2f) << "replayed at once, from the start";
}

TEST_F(QAnimationTest, RelativeReplaysAccumulateAbsoluteOnesReplayOrStayCompleted) {
  MovementAnimation& relative = Mover("Relative");
  relative._isRelative = true;
  relative.Play();
  RunFor(0.6);
  // The relative move takes its new start from where it stands, so the second play goes from 1 to
  // 2. The absolute one below has reached its end and needs Restart to run again.
  relative.Play();
  RunFor(0.6);
  EXPECT_NEAR(X(relative), 2.0f, 1e-4f);

  MovementAnimation& absolute = Mover("Absolute");
  absolute.Play();
  RunFor(0.6);
  absolute.Play();
  RunFrames(5);
  EXPECT_NEAR(X(absolute), 1.0f, 1e-4f) << "a completed tween stays completed";
  absolute.Restart();
  RunFrames(5);
  EXPECT_LT(X(absolute), 0.5f) << "restart replays the same path";
  RunFor(0.6);
  EXPECT_NEAR(X(absolute), 1.0f, 1e-4f);
}

TEST_F(QAnimationTest, RandomNegativeEndValuesAreDrawnAfreshAtEveryRead) {
  MovementAnimation& move = Mover();
  move.isRandomnessSupported = true;
  move._to = {-90, -30};
  const float first = move.CalculatedTo();
  const float second = move.CalculatedTo();
  EXPECT_NE(first, second);
  for (float v : {first, second}) {
    EXPECT_GE(v, -90.0f);
    EXPECT_LE(v, -30.0f);
  }
  move._to = {10, 20};
  // A negative stored value is drawn again at the next read, so setting -1 makes that read take a
  // value from the new range. From then on the positive value stays.
  move.SetCalculatedTo(-1);
  const float kept = move.CalculatedTo();
  EXPECT_EQ(move.CalculatedTo(), kept) << "a positive draw is kept";
}

TEST_F(QAnimationTest, DestroyOnFinishRemovesTheTargetAfterDurationPlusKillDelay) {
  MovementAnimation& move = Mover();
  move._destroyOnFinish = true;
  Engine::Ref<Engine::GameObject> object(move.GetGameObject());
  move.Play();
  // The margin of 0.04 s on either side is a little over two frames, enough to absorb the rounding
  // to whole frames. After the removal `move` is dangling, so only the Ref may be asked.
  const double due = 0.5 + TweenSettings::OrDefaults().killDelay;
  RunUntil(due - 0.04);
  EXPECT_TRUE(object.IsAlive());
  RunUntil(due + 0.04);
  EXPECT_FALSE(object.IsAlive());
}

TEST_F(QAnimationTest, AnInactiveTargetNeitherPlaysNorCountsThePlay) {
  MovementAnimation& move = Mover();
  Engine::GameObject& other = scene.CreateObject("Other");
  other.SetActive(false);
  // The mover's own object is active; the state of the target decides. A refused play leaves no
  // trace, so the animation still counts as just born.
  move.SetTarget(&other.GetTransform());
  move.Play();
  RunFor(0.3);
  EXPECT_EQ(move.Plays(), 0);
  EXPECT_FALSE(move.CurrentTween());
  EXPECT_TRUE(move.IsJustBorn());
}

TEST_F(QAnimationTest, PlaysItselfWhenEnabledAndRebuildsOnReenable) {
  Engine::GameObject& object = scene.CreateObject("Auto");
  object.SetActive(false);
  auto& move = object.AddComponent<MovementAnimation>();
  move._endPoint = {1, 0, 0};
  move._isLocal = true;
  object.SetActive(true);
  RunFor(0.6);
  EXPECT_NEAR(move.GetTransform().LocalPosition().x, 1.0f, 1e-4f);
  // The play mode is left at its default here, so enabling starts the animation. Enabling it again
  // rewinds x to 0 at once, before a frame runs.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_NEAR(move.GetTransform().LocalPosition().x, 0.0f, 1e-4f) << "rewound to its start";
  RunFor(0.6);
  EXPECT_NEAR(move.GetTransform().LocalPosition().x, 1.0f, 1e-4f);
}

TEST_F(QAnimationTest, DurationDataModeWithoutAssetFailsThePlay) {
  Engine::Log::Capture capture;
  MovementAnimation& move = Mover();
  move.isDurationDataMode = true;
  // The inner catch compares the text and rethrows, so that EXPECT_THROW still sees the exception.
  // Play, in contrast, does not throw: it logs the same message and leaves no tween.
  EXPECT_THROW(
      {
        try {
          (void)move.Duration();
        } catch (const std::logic_error& error) {
          EXPECT_STREQ(error.what(), "No duration data provided!");
          throw;
        }
      },
      std::logic_error);
  move.Play();
  EXPECT_TRUE(capture.Contains("No duration data provided!"));
  EXPECT_FALSE(move.CurrentTween());
}

TEST_F(QAnimationTest, SetUpdateTypeNeedsATween) {
  MovementAnimation& move = Mover();
  try {
    move.SetUpdateType(Engine::TweenUpdateType::Late);
    FAIL() << "expected an error";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Cant set update type for tween if CurrentTween = null");
  }
  move.ReInit(false);
  EXPECT_NO_THROW(move.SetUpdateType(Engine::TweenUpdateType::Late));
}

TEST_F(QAnimationTest, ChainDurationAddsTheLongestChainAndSurvivesACycle) {
  MovementAnimation& a = Mover("A", 0.5f);
  MovementAnimation& b = Mover("B", 1.0f);
  MovementAnimation& c = Mover("C", 0.25f);
  // Chained animations run side by side, so the longest counts: 0.5 + max(1.0, 0.25) = 1.5. The
  // link from B back to A must add nothing and must not recurse without end.
  a._onComplete = {Engine::Ref<QAnimation>(b), Engine::Ref<QAnimation>(c)};
  b._onComplete = {Engine::Ref<QAnimation>(a)};
  EXPECT_FLOAT_EQ(a.ChainDuration(), 1.5f);
}

TEST_F(QAnimationTest, ADestroyedComponentStopsRaisingTick) {
  MovementAnimation& move = Mover();
  int ticks = 0;
  move.Tick.Subscribe([&] { ++ticks; });
  move.Play();
  RunFrames(3);
  EXPECT_GT(ticks, 0);
  Engine::Destroy(move.GetGameObject());
  // One frame is run before the count is noted, so a tick raised while the destroy is being
  // carried out is allowed. Later ones are not.
  RunFrames(1);
  const int before = ticks;
  RunFrames(10);
  EXPECT_EQ(ticks, before);
}

} // namespace

TEST_F(QAnimationTest, TweenCheckRestartsOneAnimationPerDirectionKey) {
  MovementAnimation& positive = Mover("Positive");
  MovementAnimation& negative = Mover("Negative");
  auto& check = scene.CreateObject("Check").AddComponent<TweenCheck>();
  check._positive = Engine::Ref<QAnimation>(positive);
  check._negative = Engine::Ref<QAnimation>(negative);
  // W (the up key's twin) on the next frame, the down arrow two frames later.
  const std::uint64_t next = runtime.GetTime().frameCount;
  auto script = Engine::ScriptedInput::Parse(
      std::to_string(next) + "f key down W\n" + std::to_string(next + 2) + "f key down Down\n", "check.input");
  ASSERT_TRUE(script.Ok()) << script.Error();
  Engine::InputSystem::Install(runtime, std::make_unique<Engine::ScriptedInput>(std::move(script.Value())));

  RunFrames(2);
  EXPECT_TRUE(positive.IsPlaying());
  EXPECT_FALSE(negative.IsPlaying());
  RunFrames(2);
  EXPECT_FALSE(positive.IsPlaying()) << "killed by the other key";
  EXPECT_TRUE(negative.IsPlaying());
}
