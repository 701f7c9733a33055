/*
 * Drives the small core services on a live runtime whose frames the tests step themselves. The
 * tests change the time scale, run tweens and routines under string keys, print coloured lines,
 * look up scene folders and register pausable members, then compare what the services report with
 * what the scene, the log or a counter shows. The fixture gives each test its own runtime, but the
 * pausables list is reached through a static call, so the test that counts its entries clears it
 * before and after.
 */
#include "CoreTestSupport.h"

#include "core/CommonGameplayFacade.h"
#include "core/PausablesHub.h"
#include "core/PausablesMember.h"
#include "core/QLog.h"
#include "core/QTime.h"
#include "core/RoutineResolver.h"
#include "core/TransformFolders.h"

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <string>

using namespace Quarn::Core;

namespace {

class CoreServicesTest : public CoreTest::CoreFixture {
protected:
  // The base class members are built first, so `runtime` is ready when the tween system is
  // installed on it.
  Engine::TweenManager& tweens = Engine::TweenSystem::Install(runtime).Manager();

  void RunFor(double seconds) {
    // Waits in real time, so a changed time scale does not stretch the wait; the 1e-9 keeps
    // rounding from adding one more frame.
    const double end = Engine::Time::RealTimeSinceStartup() + seconds;
    while (Engine::Time::RealTimeSinceStartup() + 1e-9 < end) runtime.Frame();
  }
  // The tween writes through a reference, so `value` must outlive it.
  static Engine::TweenHandle Counter(float& value) {
    return Engine::Tweens::Value<float>(0, 1, 1, [&value](const float& v) { value = v; });
  }
};

TEST_F(CoreServicesTest, TimeScaleKeepsThePhysicsStepInProportion) {
  struct Case {
    float scale;
    float step;
  };
  // The step is 0.02 times the scale: 0.5 gives 0.01 and 2 gives 0.04.
  for (const Case c : {Case{0.5f, 0.01f}, Case{1, 0.02f}, Case{0, 0}, Case{2, 0.04f}}) {
    QTime::SetTimeScale(c.scale);
    EXPECT_FLOAT_EQ(QTime::TimeScale(), c.scale);
    EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), c.step) << c.scale;
  }
  QTime::SetTimeScale(0);
  EXPECT_NO_FATAL_FAILURE(runtime.RunFrames(3)) << "no fixed steps while the step is 0";
}

TEST_F(CoreServicesTest, SlowMotionSlowsDownThenRestoresTheTimeScale) {
  QTime::SlowMo();
  RunFor(1.0);
  EXPECT_FLOAT_EQ(QTime::TimeScale(), QTime::SlowMoTimeScale);
  EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), QTime::SlowMoTimeScale * QTime::FixedDeltaTimeFactor);
  RunFor(4.0);
  EXPECT_FLOAT_EQ(QTime::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), QTime::FixedDeltaTimeFactor);
}

TEST_F(CoreServicesTest, RoutineResolverKeepsOneTweenPerKey) {
  auto& resolver = *CommonGameplayFacade::_routineResolver();
  EXPECT_EQ(resolver.GetGameObject().Name(), "RoutineResolver [created at runtime]");
  EXPECT_EQ(CommonGameplayFacade::_routineResolver(), &resolver);

  float first = 0, second = 0;
  Engine::TweenHandle a = Counter(first);
  Engine::TweenHandle b = Counter(second);
  // Paused beforehand, so that a playing tween later on proves that Run started it.
  b.Pause();
  resolver.Run(a, "zoom");
  resolver.Run(b, "zoom");
  EXPECT_FALSE(a.IsActive()) << "the first is killed before the second starts";
  EXPECT_TRUE(resolver.IsTweenPlaying("zoom"));
  EXPECT_EQ(resolver.GetTween("zoom"), b);

  resolver.StopTween("zoom");
  EXPECT_FALSE(resolver.IsTweenPlaying("zoom"));
  EXPECT_TRUE(resolver.GetTween("zoom").has_value()) << "stopping keeps the entry";
  // A key that was never used is harmless: stopping does nothing and the lookups answer false or
  // empty.
  EXPECT_NO_THROW(resolver.StopTween("never"));
  EXPECT_FALSE(resolver.IsTweenPlaying("never"));
  EXPECT_FALSE(resolver.GetTween("never").has_value());
}

// Adds one on each resume and never ends by itself, so the counter tells how often the routine
// ran.
Engine::Routine Count(int& counter) {
  for (;;) {
    ++counter;
    co_await Engine::NextFrame{};
  }
}

TEST_F(CoreServicesTest, RoutineResolverKeepsOneRoutinePerKey) {
  auto& resolver = *CommonGameplayFacade::_routineResolver();
  int first = 0, second = 0;
  const Engine::RoutineHandle a = resolver.Run(Count(first), "spawn");
  resolver.Run(Count(second), "spawn");
  // Run executes the body up to its first wait at once. `first` therefore reaches 1 before it is
  // replaced, and `second` goes from 1 to 4 over three frames.
  runtime.RunFrames(3);
  EXPECT_FALSE(runtime.Routines().IsRunning(a));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 4);
  resolver.StopRoutine("spawn");
  runtime.RunFrames(2);
  EXPECT_EQ(second, 4);
  EXPECT_NO_THROW(resolver.StopRoutine("never"));
}

TEST_F(CoreServicesTest, ColouredLinesGetOneHash) {
  Engine::Log::Capture capture;
  QLog::PrintColored("plain", "8ac926");
  QLog::PrintColored("hashed", "#8ac926");
  QLog::PrintRed("red");
  QLog::PrintBlue("blue");
  const std::vector<std::string> expected = {"<color=#8ac926>plain</color>", "<color=#8ac926>hashed</color>",
                                             "<color=#E22121>red</color>", "<color=#1982c4>blue</color>"};
  EXPECT_EQ(capture.Infos(), expected);
}

TEST_F(CoreServicesTest, FolderIsFoundByNameOrCreatedOnce) {
  Engine::Transform& created = TransformFolders::Projectiles();
  // The created name carries a suffix, yet the next call must still return this same folder.
  EXPECT_EQ(created.GetGameObject().Name(), "Projectiles [created at runtime]");
  EXPECT_EQ(&TransformFolders::Projectiles(), &created);
  Engine::GameObject& named = scene.CreateObject("Shells");
  EXPECT_EQ(&TransformFolders::Get("Shells"), &named.GetTransform());
}

TEST_F(CoreServicesTest, PausableMembersRegisterWithALazyHubThatDropsDestroyedOnes) {
  PausablesHub::Pausables().clear();
  Engine::GameObject& a = scene.CreateObject("A");
  a.AddComponent<PausablesMember>();
  Engine::GameObject& b = scene.CreateObject("B");
  b.AddComponent<PausablesMember>();
  ASSERT_EQ(PausablesHub::Pausables().size(), 2u);
  auto* hub = scene.FindFirst<PausablesHub>();
  ASSERT_NE(hub, nullptr);
  EXPECT_NE(hub->SubscribedMachine(), nullptr);

  Engine::Destroy(a);
  // The frame completes the destruction, but the list keeps its entry until UpdateStep, so its
  // size alone does not tell how many members are alive.
  runtime.Frame();
  EXPECT_EQ(PausablesHub::Pausables().size(), 2u) << "kept until the clean-up step runs";
  hub->UpdateStep();
  EXPECT_EQ(PausablesHub::Pausables().size(), 1u);
  PausablesHub::Pausables().clear();
}

TEST_F(CoreServicesTest, PausableMemberWithoutAHubFails) {
  // Must be set before the member is added, because it looks for its hub while being added.
  Settings().lazyRuntimeCreationEnabled = false;
  Engine::Log::Capture capture;
  scene.CreateObject("Lonely").AddComponent<PausablesMember>();
  EXPECT_TRUE(capture.Contains("no PausablesHub"));
}

} // namespace
