/*
 * Tests the helpers for lists, game objects, delayed calls, tweens, angles and random draws. Tests
 * of scene objects share a fixture that owns a runtime with tweens installed, and they run frames
 * by hand, since destroyed objects go away and delayed calls come due as frames pass. Many helpers
 * have a quiet form and a strict one, chosen by a flag: the quiet form skips or returns null, the
 * strict one throws, and the tests compare the exact text or parameter name. Random tests set a
 * seed first, so their draws repeat from run to run.
 */
#include "utilities/BrawnlySugar.h"
#include "utilities/EnumerableSugar.h"
#include "utilities/GameplaySugar.h"
#include "utilities/MissingArgumentError.h"
#include "utilities/QMath.h"
#include "utilities/TransformSugar.h"
#include "utilities/WindrakeSugar.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Quarn::Utilities;

namespace {

class Marker : public Engine::Component {};
class Toggled : public Engine::Component {
public:
  void OnEnable() override { log.push_back("enable"); }
  void OnDisable() override { log.push_back("disable"); }
  std::vector<std::string> log;
};

class UtilitiesFixture : public ::testing::Test {
protected:
  UtilitiesFixture() { QMath::Seed(77); }
  Engine::Runtime runtime;
  Engine::TweenManager& tweens = Engine::TweenSystem::Install(runtime).Manager();
  Engine::Scene& scene = runtime.ActiveScene();

  // Measures real time, not scaled time, so the loop also ends while the time scale is zero. The
  // 1e-9 margin keeps a rounding error in the clock from costing one more frame.
  void RunRealSeconds(double seconds) {
    const double end = Engine::Time::RealTimeSinceStartup() + seconds;
    while (Engine::Time::RealTimeSinceStartup() + 1e-9 < end) runtime.Frame();
  }
};

// ---- EnumerableSugar

TEST(EnumerableSugarTest, NullOrEmptyLooksAtTheFirstElementOnly) {
  int value = 1;
  // The first element alone decides: a list that starts with null counts as empty although a real
  // element follows, and a null further back goes unnoticed. A plain int 0 is a value, not an
  // absence.
  const std::vector<int*> firstAbsent = {nullptr, &value};
  const std::vector<int*> firstPresent = {&value, nullptr};
  const std::vector<std::optional<int>> optionalAbsent = {std::nullopt, 3};
  const std::vector<int>* none = nullptr;
  EXPECT_TRUE(EnumerableSugar::IsNullOrEmpty(firstAbsent));
  EXPECT_FALSE(EnumerableSugar::IsNullOrEmpty(firstPresent));
  EXPECT_TRUE(EnumerableSugar::IsNullOrEmpty(optionalAbsent));
  EXPECT_TRUE(EnumerableSugar::IsNullOrEmpty(none));
  EXPECT_TRUE(EnumerableSugar::IsNullOrEmpty(std::vector<int>{}));
  EXPECT_FALSE(EnumerableSugar::IsNullOrEmpty(std::vector<int>{0}));
}

TEST(EnumerableSugarTest, RandomElementOfNothingRaisesTheListOrArrayError) {
  int value = 1;
  // This list has a usable second element, but its null first element makes the draw fail like one
  // from an empty list.
  const std::vector<int*> firstAbsent = {nullptr, &value};
  try {
    (void)EnumerableSugar::GetRandomElement(firstAbsent);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "You trying to get random element from null or empty list!");
  }
  const std::array<int, 0> empty{};
  try {
    (void)EnumerableSugar::GetRandomElement(empty);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "You trying to get random element from null or empty array!");
  }
}

TEST(EnumerableSugarTest, RandomElementFavoursInnerElements) {
  QMath::Seed(4242);
  const std::vector<char> letters = {'a', 'b', 'c'};
  std::map<char, int> counts;
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) ++counts[EnumerableSugar::GetRandomElement(letters)];
  // The shares fit a number drawn from 0 to 2 and rounded to the nearest index: each end gets half
  // a step, 0.5 / 2 = 0.25, and the middle a whole one, 1 / 2 = 0.5. With 60000 draws the
  // tolerance of 0.01 is about five standard deviations, so a change to equal thirds would fail.
  EXPECT_NEAR(counts['a'] / double(draws), 0.25, 0.01);
  EXPECT_NEAR(counts['b'] / double(draws), 0.50, 0.01);
  EXPECT_NEAR(counts['c'] / double(draws), 0.25, 0.01);
  EXPECT_EQ(EnumerableSugar::GetRandomElement(std::vector<char>{'z'}), 'z');
}

TEST(EnumerableSugarTest, ShuffleKeepsTheElementsAndIndexOfSkipsAbsentOnes) {
  QMath::Seed(9);
  std::vector<int> values(20);
  for (int i = 0; i < 20; ++i) values[i] = i;
  std::vector<int> shuffled = EnumerableSugar::Shuffle(values);
  EXPECT_NE(shuffled, values);
  // Sorting must bring back 0 to 19, which shows that no element was lost or doubled and that the
  // shuffle worked on a copy, leaving the input in order.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, values);

  int a = 1, b = 2;
  const std::vector<int*> pointers = {nullptr, &a, &b};
  EXPECT_EQ(EnumerableSugar::IndexOf(pointers, &b), 2);
  // Null is reported as not found even though it sits at index 0. It still takes up a place: b is
  // at index 2, not 1.
  EXPECT_EQ(EnumerableSugar::IndexOf(pointers, static_cast<int*>(nullptr)), -1);
  int sum = 0;
  EnumerableSugar::ForEach(values, [&](int v) { sum += v; });
  EXPECT_EQ(sum, 190);
}

// ---- GameplaySugar

TEST_F(UtilitiesFixture, LookupsRaiseWithTheOwnersName) {
  Engine::GameObject& object = scene.CreateObject("Crate");
  auto& marker = object.AddComponent<Marker>();
  EXPECT_EQ(GameplaySugar::Get<Marker>(object), &marker);
  EXPECT_EQ(GameplaySugar::Get<Toggled>(marker), nullptr);
  try {
    // Passing false turns the null result of the line before into an exception. The lookup starts
    // from a component, yet the message names the object it sits on.
    GameplaySugar::Get<Toggled>(marker, false);
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Single NOT found " + Quarn::Core::FullTypeName<Toggled>() + " for Crate!");
  }
  try {
    GameplaySugar::Finds<Toggled>(object, false);
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Many NOT found " + Quarn::Core::FullTypeName<Toggled>() + " for Crate!");
  }
  int visited = 0;
  GameplaySugar::Gets<Marker>(
      object, [&](Marker*) { ++visited; }, true);
  EXPECT_EQ(visited, 1);

  Engine::Log::Capture capture;
  // NotNull reports through the log and passes the null on, so the caller still has to handle it.
  EXPECT_EQ(GameplaySugar::NotNull<Toggled>(static_cast<Toggled*>(nullptr), &object), nullptr);
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{Quarn::Core::FullTypeName<Toggled>() + " not found for Crate!"});
}

TEST_F(UtilitiesFixture, ActivationSkipsOrRaisesOnAbsentTargets) {
  Engine::GameObject& object = scene.CreateObject("Door");
  Engine::Ref<Engine::GameObject> gone(scene.CreateObject("Gone"));
  Engine::Destroy(*gone.Get());
  // Destruction completes during a frame. The assertion after it stops the test if the reference
  // is still alive, since the checks below would then prove nothing.
  runtime.Frame();
  ASSERT_FALSE(gone.IsAlive());

  EXPECT_NO_THROW(GameplaySugar::Off(gone));
  try {
    GameplaySugar::Off(gone, false);
    FAIL();
  } catch (const MissingArgumentError& error) {
    EXPECT_EQ(error.ParamName(), "target");
  }
  GameplaySugar::Off(object);
  EXPECT_FALSE(object.ActiveSelf());
  GameplaySugar::SwitchActivity(object);
  EXPECT_TRUE(object.ActiveSelf());
  GameplaySugar::OffAll({Engine::Ref<Engine::GameObject>(object), gone});
  EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(UtilitiesFixture, ReactivateRunsTheDisableAndEnableReactions) {
  Engine::GameObject& object = scene.CreateObject("Spawner");
  auto& toggled = object.AddComponent<Toggled>();
  // Drops what was logged while the component was being added, so that the log holds the reactions
  // to Reactivate alone.
  toggled.log.clear();
  GameplaySugar::Reactivate(object);
  EXPECT_EQ(toggled.log, (std::vector<std::string>{"disable", "enable"}));
}

TEST_F(UtilitiesFixture, DelayedCallsWithALivenessCheckAreDroppedOnceItReadsFalse) {
  struct Case {
    const char* name;
    float delay;
    bool aliveAtTheEnd;
    bool runs;
  };
  for (const Case& c : {Case{"now, alive", 0, true, true}, Case{"now, gone", 0, false, false},
                        Case{"later, alive", 0.2f, true, true}, Case{"later, gone by then", 0.2f, false, false}}) {
    // A zero delay checks at once; a later call checks when it is due.
    bool alive = c.delay == 0 ? c.aliveAtTheEnd : true;
    bool ran = false;
    GameplaySugar::AfterCall(
        c.delay, [&] { ran = true; }, [&] { return alive; });
    // Changes the answer after the call was scheduled, so a delayed call that had checked too
    // early would still run. The 0.3 s below outlast the 0.2 s delay, so the call comes due while
    // the locals its lambdas refer to still exist.
    alive = c.aliveAtTheEnd;
    RunRealSeconds(0.3);
    EXPECT_EQ(ran, c.runs) << c.name;
  }
}

TEST_F(UtilitiesFixture, DelayedCallsRunInRealTimeWhileTheTimeScaleIsZero) {
  bool now = false;
  EXPECT_FALSE(GameplaySugar::AfterCall(0, [&] { now = true; }));
  EXPECT_TRUE(now) << "a zero delay runs before returning";

  Engine::Time::SetTimeScale(0);
  bool later = false;
  Engine::GameObject& object = scene.CreateObject("Panel");
  object.SetActive(false);
  EXPECT_TRUE(GameplaySugar::AfterCall(0.5f, [&] { later = true; }));
  GameplaySugar::On(object, 0.5f);
  // Stops at 0.45 s, just short of the 0.5 s delay; the next 0.1 s bring the total to 0.55 s, past
  // it.
  RunRealSeconds(0.45);
  EXPECT_FALSE(later);
  EXPECT_FALSE(object.ActiveSelf());
  RunRealSeconds(0.1);
  EXPECT_TRUE(later);
  EXPECT_TRUE(object.ActiveSelf());

  // A scaled-time wait does not end while time stands still.
  bool waited = false;
  // The flag is a parameter and not a capture, because a coroutine's captures live in the lambda
  // object, while its parameters are kept in its own frame. The flag itself must outlive the wait.
  auto wait = [](bool& done) -> Engine::Routine {
    co_await GameplaySugar::Seconds(1);
    done = true;
  };
  runtime.StartTask(wait(waited));
  RunRealSeconds(2);
  EXPECT_FALSE(waited);
  Engine::Time::SetTimeScale(1);
  RunRealSeconds(1.1);
  EXPECT_TRUE(waited);
}

TEST_F(UtilitiesFixture, DelayedActivationSkipsATargetGoneMeanwhile) {
  Engine::GameObject& object = scene.CreateObject("Short-lived");
  GameplaySugar::Off(object, 0.2f);
  Engine::Destroy(object);
  runtime.Frame();
  EXPECT_NO_THROW(RunRealSeconds(0.3));
}

TEST_F(UtilitiesFixture, LayersAndChildren) {
  struct Case {
    std::uint32_t mask;
    int layer;
  };
  // The highest set bit decides: bits 3 and 5 give layer 5. An empty mask gives -1, and so does
  // bit 31, while bit 30 still gives 30.
  for (const Case c : {Case{1u << 8, 8}, Case{0, -1}, Case{1, 0}, Case{(1u << 3) | (1u << 5), 5}, Case{0x80000000u, -1},
                       Case{1u << 30, 30}})
    EXPECT_EQ(GameplaySugar::ToLayer(Engine::LayerMask(c.mask)), c.layer) << c.mask;

  Engine::GameObject& root = scene.CreateObject("Root");
  Engine::GameObject& child = scene.CreateObject("Child", &root.GetTransform());
  Engine::GameObject& grandchild = scene.CreateObject("Grandchild", &child.GetTransform());
  Engine::GameObject& last = scene.CreateObject("Last", &root.GetTransform());
  GameplaySugar::SetLayerRecursively(root, 4);
  EXPECT_EQ(grandchild.Layer(), 4);
  EXPECT_EQ(TransformSugar::GetLastChild(root.GetTransform()), &last.GetTransform());
  EXPECT_EQ(TransformSugar::GetChildTransforms(root.GetTransform()).size(), 2u);
  // Taken before the children are cleared, because the plain reference must not be used once the
  // child is destroyed. The child count drops to zero at once, but the object itself is gone after
  // the next frame.
  Engine::Ref<Engine::GameObject> childRef(child);
  TransformSugar::ClearChildren(root.GetTransform());
  EXPECT_EQ(root.GetTransform().ChildCount(), 0u);
  EXPECT_EQ(TransformSugar::GetLastChild(root.GetTransform()), nullptr);
  runtime.Frame();
  EXPECT_FALSE(childRef.IsAlive());
}

// ---- WindrakeSugar and BrawnlySugar

TEST_F(UtilitiesFixture, KillTo0PutsTheValueBackAndForgetsTheTween) {
  float value = 0;
  Engine::TweenHandle tween = Engine::Tweens::Value<float>(0, 10, 1, [&](const float& v) { value = v; });
  runtime.RunFrames(20);
  ASSERT_GT(value, 0);
  // The returned handle is empty and replaces the old one, so the variable no longer refers to the
  // killed tween. An empty handle may be passed in as well.
  tween = WindrakeSugar::KillTo0(tween);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_FALSE(tween);
  EXPECT_FALSE(WindrakeSugar::KillTo0(Engine::TweenHandle{}));
}

TEST(WindrakeSugarTest, DoubleLerpAndAngles) {
  // 5 is halfway from 0 to 10, so the result is halfway from 100 to 200, which is 150. Inputs
  // outside the first range stop at the ends: -5 gives 100 and 50 gives 200.
  EXPECT_FLOAT_EQ(WindrakeSugar::DoubleLerp(5, {0, 10}, {100, 200}), 150);
  EXPECT_FLOAT_EQ(WindrakeSugar::DoubleLerp(-5, {0, 10}, {100, 200}), 100);
  EXPECT_FLOAT_EQ(WindrakeSugar::DoubleLerp(50, {0, 10}, {100, 200}), 200);
  // A first range of zero width has no fraction to compute; the result is the start of the second
  // range.
  EXPECT_FLOAT_EQ(WindrakeSugar::DoubleLerp(3, {2, 2}, {1, 9}), 1);

  struct Case {
    glm::vec3 to;
    float angle;
  };
  // Angles grow clockwise from straight up: right is 90 and left is 270. Straight up itself reads
  // 360, not 0, so callers must not expect zero there.
  for (const Case c : {Case{{0, 1, 0}, 360}, Case{{1, 0, 0}, 90}, Case{{-1, 0, 0}, 270}, Case{{1, 1, 0}, 45}})
    EXPECT_NEAR(WindrakeSugar::AngleBetween360(glm::vec3(0), c.to), c.angle, 1e-3f) << c.to.x << "," << c.to.y;
  try {
    WindrakeSugar::AngleBetween360(nullptr, nullptr);
    FAIL();
  } catch (const MissingArgumentError& error) {
    EXPECT_EQ(error.ParamName(), "AngleBetween360");
  }
}

TEST(BrawnlySugarTest, ChancesAndBoxes) {
  QMath::Seed(5);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_TRUE(BrawnlySugar::Yes(1));
    EXPECT_FALSE(BrawnlySugar::No(1));
    const glm::vec3 p = BrawnlySugar::RandomPointInsideBoxY0(2);
    EXPECT_EQ(p.y, 0);
    EXPECT_LE(std::abs(p.x), 2);
    const glm::vec3 q = BrawnlySugar::RandomPointInsideBox({1, 2, 3}, false);
    EXPECT_GE(q.x, 0);
    EXPECT_LE(q.z, 3);
  }
  // The y draw of the Y0 box is still made: the sequence matches a full box draw.
  QMath::Seed(11);
  const glm::vec3 y0 = BrawnlySugar::RandomPointInsideBoxY0(1);
  QMath::Seed(11);
  const glm::vec3 full = QMath::RandomPointInsideBox(1, 5, 1);
  EXPECT_EQ(y0.x, full.x);
  // This is the check that notices a skipped y draw: z would then take the number meant for y.
  // Both boxes start from the same seed for that reason.
  EXPECT_EQ(y0.z, full.z);
}

} // namespace
