// Flying reward icons: the bunch's fan, timings, arrivals and crediting, and single flights.

#include "FlyingUIScene.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using FlyingUITest::kCoinPoint;
using Quarn::UI::FlyingUISpawner;

// Every range set here has two equal ends, so a bunch plays out the same way each time.
// BunchData() hands out the object the core settings hold, so a test may still change it until it
// calls SpawnBunch.
class Bunch : public FlyingUITest::FlyingUIScene {
protected:
  Bunch() {
    auto& data = BunchData();
    data.count = {1, 1};
    data.sizeUpAmplitude = {100, 100};
    data.sizeUpDuration = {0.5f, 0.5f};
    data.sizeUpScale = {2, 2};
    data.afterMoveDuration = {10, 10}; // slow, so that the pop-out's end can be read
    data.afterMoveScale = {1, 1};
    data.hapticAmplitude = 255;
    data.hapticDuration = 40;
  }

  // The icons out of the pool, in the order they were handed out.
  std::vector<Engine::GameObject*> Flying() {
    // The fan test pairs icon i with angle i, so the pool's child order has to match the hand-out
    // order.
    std::vector<Engine::GameObject*> out;
    for (Engine::Transform* child : pool->GetTransform().Children())
      if (child->GetGameObject().ActiveSelf()) out.push_back(&child->GetGameObject());
    return out;
  }
};

// Integer division drops the fraction: 180 / 7 gives 25 and 180 / 200 gives 0. A count of 0 must
// give 0 as well, not a division by zero.
TEST(FlyingUIBunchStep, IsHalfATurnDividedInIntegers) {
  struct Case {
    int count;
    float step;
  };
  for (const Case& c : {Case{1, 180}, Case{6, 30}, Case{7, 25}, Case{200, 0}, Case{0, 0}})
    EXPECT_EQ(FlyingUISpawner::BunchStepAngle(c.count), c.step) << c.count;
}

// The step counts degrees but goes into cos and sin unconverted. With 6 icons it is 30, so icon 1
// sits at cos(30) = 0.154 and sin(30) = -0.988, about (555, 801) for a start of (540, 900); a
// converted angle would put it near (627, 950).
TEST_F(Bunch, IconsFanOutAtTheStepAngleTakenInRadians) {
  for (int count : {1, 6}) {
    SCOPED_TRACE(count);
    BunchData().count = {static_cast<float>(count), static_cast<float>(count)};
    auto& spawner = count == 1 ? Spawner() : *scene.FindFirst<FlyingUISpawner>();
    const glm::vec2 start(540, 900);
    spawner.SpawnBunch(glm::vec3(start, 0), nullptr);
    // This is exactly the pop-out's length. The 10 s flight that follows has hardly begun, so a
    // tolerance of 3 pixels is enough.
    Seconds(0.5f);
    std::vector<Engine::GameObject*> icons = Flying();
    ASSERT_EQ(icons.size(), static_cast<size_t>(count));
    const float step = FlyingUISpawner::BunchStepAngle(count);
    for (int i = 0; i < count; ++i) {
      const float a = step * static_cast<float>(i);
      const glm::vec2 expected = start + 100.0f * glm::vec2(std::cos(a), std::sin(a));
      const glm::vec2 at = ScreenPoint(*icons[static_cast<size_t>(i)]);
      EXPECT_NEAR(at.x, expected.x, 3) << i;
      EXPECT_NEAR(at.y, expected.y, 3) << i;
      EXPECT_NEAR(icons[static_cast<size_t>(i)]->GetTransform().LocalScale().x, 2, 0.01) << i;
    }
    // Pop-out and flight take 0.5 + 10 = 10.5 s, so by 11.5 s the pool is full again for the next
    // round.
    Seconds(11); // all arrive and go back
    EXPECT_TRUE(Flying().empty());
  }
}

TEST_F(Bunch, ArrivalPunchesTheCoinIconReturnsTheIconAndVibratesButCreditsNothing) {
  auto& data = BunchData();
  data.afterMoveDuration = {0.5f, 0.5f};
  auto& spawner = Spawner();
  int completed = 0;
  spawner.SpawnBunch({540, 900, 0}, [&] { ++completed; });
  ASSERT_EQ(Haptics().Pulses().size(), 1u); // the start
  // Arrival is due at 0.5 + 0.5 = 1 s. 0.97 s comes to 58 frames, just short of it: the icon is
  // near the counter but still out, and the counter is not yet punched.
  Seconds(0.97f);
  ASSERT_EQ(Flying().size(), 1u);
  const glm::vec2 nearEnd = ScreenPoint(*Flying()[0]);
  EXPECT_LT(glm::distance(nearEnd, kCoinPoint), 30.0f);
  EXPECT_EQ(coinIcon->GetTransform().LocalScale(), glm::vec3(1));

  float largest = 1;
  for (int i = 0; i < 18; ++i) {
    Frames(1);
    largest = std::max(largest, coinIcon->GetTransform().LocalScale().x);
  }
  EXPECT_GT(largest, 1.02f) << "the arrival punches the counter's icon";
  EXPECT_TRUE(Flying().empty());
  ASSERT_EQ(Haptics().Pulses().size(), 2u);
  EXPECT_EQ(Haptics().Pulses()[1].durationMs, 40);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Money(), 0);
}

// The callback waits for the upper ends of both ranges, 0.5 + 0.5 = 1 s, even if all four icons
// draw close to 0.1 + 0.1 = 0.2 s. The second range has its larger end first, so the upper end
// must be found by comparing.
TEST_F(Bunch, CompletesAfterTheLongestPossibleBunchEvenWhenTheDrawsWereShorter) {
  auto& data = BunchData();
  data.count = {4, 4};
  data.sizeUpDuration = {0.1f, 0.5f};
  data.afterMoveDuration = {0.5f, 0.1f}; // either order
  auto& spawner = Spawner();
  std::vector<float> at;
  spawner.SpawnBunch({540, 900, 0}, [&] { at.push_back(static_cast<float>(runtime.GetTime().time)); });
  Seconds(0.95f);
  EXPECT_TRUE(at.empty());
  Seconds(0.1f);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0], 1.0f, 1.5f / 60.0f);
  Seconds(1);
  EXPECT_EQ(at.size(), 1u);
}

TEST_F(Bunch, TwoBunchesOverlapAndEachCompletes) {
  auto& spawner = Spawner(2);
  // Each bunch lasts 0.5 + 0.3 = 0.8 s and the second starts 10 frames after the first, so both
  // are in flight together and need both icons of the pool.
  BunchData().afterMoveDuration = {0.3f, 0.3f};
  int completed = 0;
  spawner.SpawnBunch({540, 900, 0}, [&] { ++completed; });
  Frames(10);
  spawner.SpawnBunch({200, 600, 0}, [&] { ++completed; });
  Seconds(1);
  EXPECT_EQ(completed, 2);
  EXPECT_TRUE(Flying().empty());
}

TEST_F(Bunch, WithoutBunchDataItLogsTheSettingAndStillCompletes) {
  core->defaultBunchData.Reset();
  auto& spawner = Spawner();
  // Capturing starts once the spawner is built, so the single expected error comes from the spawn.
  // The callback must still run, or a caller waiting for it would never go on.
  Engine::Log::Capture log;
  int completed = 0;
  spawner.SpawnBunch({540, 900, 0}, [&] { ++completed; });
  Frames(2);
  EXPECT_EQ(completed, 1);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("CoreSettings.json: defaultBunchData"), std::string::npos) << log.Errors()[0];
}

TEST_F(Bunch, EndsWithItsSpawnerWithoutCompleting) {
  auto& spawner = Spawner();
  int completed = 0;
  spawner.SpawnBunch({540, 900, 0}, [&] { ++completed; });
  Frames(5);
  // The bunch would complete at 10.5 s. Waiting 12 s more goes past that, which shows the callback
  // is dropped and not merely late.
  Engine::Destroy(spawner.GetGameObject());
  Seconds(12);
  EXPECT_EQ(completed, 0);
}

class Singles : public FlyingUITest::FlyingUIScene {
protected:
  Singles() {
    auto& timings = core->flyingUISettings;
    timings.updateMoneyDbDelay = 0.5f;
    timings.startScale = 0.5f;
    timings.endScale = 1;
    timings.animationsDuration = 1;
    timings.rainAmplitude = {200, 200};
  }
};

TEST_F(Singles, ABurstAddsItsCountAfterTheDelayAndEachArrivalWhatItCarries) {
  struct Case {
    bool needMoneyChange;
    std::int64_t afterDelay;
    std::int64_t afterArrivals;
  };
  for (const Case& c : {Case{false, 5, 5}, Case{true, 5, 10}}) {
    SCOPED_TRACE(c.needMoneyChange);
    auto& spawner = scene.FindFirst<FlyingUISpawner>() ? *scene.FindFirst<FlyingUISpawner>() : Spawner();
    // Money carries over between the cases, so differences are compared. The checks at 0.4, 0.6
    // and 1.1 s lie around the delay of 0.5 s and the landing at 1 s. With needMoneyChange the
    // burst pays 5 after the delay, then 1 for each of its 5 icons, 10 in all.
    const std::int64_t before = Money();
    Quarn::UI::FlyingUISpawnSettings settings;
    settings.needMoneyChange = c.needMoneyChange;
    spawner.Spawn({540, 900, 0}, 5, true, &settings);
    Seconds(0.4f);
    EXPECT_EQ(Money() - before, 0);
    Seconds(0.2f);
    EXPECT_EQ(Money() - before, c.afterDelay);
    Seconds(0.5f);
    EXPECT_EQ(Money() - before, c.afterArrivals);
  }
}

TEST_F(Singles, AZeroDelayCreditsTheBurstAtOnce) {
  core->flyingUISettings.updateMoneyDbDelay = 0;
  // No frame runs before the check, so the credit has to happen inside Spawn itself.
  Spawner().Spawn({540, 900, 0}, 3, true, nullptr);
  EXPECT_EQ(Money(), 3);
}

TEST_F(Singles, AnIconStartsAtThePointShiftedAndFliesIntoTheCounterOrRises) {
  auto& spawner = Spawner();
  Quarn::UI::FlyingUISpawnSettings settings;
  settings.swift = {10, -20, 0};
  spawner.Spawn({540, 900, 0}, true, &settings);
  Engine::GameObject* icon = nullptr;
  for (Engine::Transform* child : pool->GetTransform().Children())
    if (child->GetGameObject().ActiveSelf()) icon = &child->GetGameObject();
  ASSERT_NE(icon, nullptr);
  EXPECT_NEAR(ScreenPoint(*icon).x, 550, 0.5);
  EXPECT_NEAR(ScreenPoint(*icon).y, 880, 0.5);
  EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 0.5f);
  Seconds(1.05f);
  EXPECT_NEAR(glm::distance(ScreenPoint(*icon), kCoinPoint), 0, 1);
  EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 1);

  settings.isRainAnimation = true;
  spawner.Spawn({100, 100, 0}, true, &settings);
  Engine::GameObject* rain = nullptr;
  for (Engine::Transform* child : pool->GetTransform().Children())
    if (child->GetGameObject().ActiveSelf() && &child->GetGameObject() != icon) rain = &child->GetGameObject();
  ASSERT_NE(rain, nullptr);
  Seconds(1.05f);
  // Rain climbs from its shifted start instead of heading for the counter: x stays at 100 + 10, y
  // goes from 100 - 20 = 80 to 280.
  EXPECT_NEAR(ScreenPoint(*rain).x, 110, 0.5);
  EXPECT_NEAR(ScreenPoint(*rain).y, 80 + 200, 0.5);
}

TEST_F(Singles, AnIconHandedOutAgainWhileFlyingCreditsItsFirstFlightAtOnceAndLogsTheHint) {
  core->flyingUISettings.animationsDuration = 3;
  auto& spawner = Spawner(1, 1); // back in the pool after 1 s, while still flying
  Quarn::UI::FlyingUISpawnSettings settings;
  settings.needMoneyChange = true;
  settings.moneyAddPerEach = 7;
  spawner.Spawn({540, 900, 0}, true, &settings);
  Seconds(1.2f);
  EXPECT_EQ(Money(), 0);
  Engine::Log::Capture log;
  spawner.Spawn({540, 900, 0}, true, &settings);
  // Handing out the only icon again pays the interrupted flight's 7 within the call, so that
  // reward is not lost; the second flight has not paid yet.
  EXPECT_EQ(Money(), 7);
  const auto infos = log.Infos();
  const auto hints = std::count(infos.begin(), infos.end(), "You should increase number of ui coins in pool");
  EXPECT_EQ(hints, 1);
}

TEST_F(Singles, ShippedAssetsLoad) {
  auto& store = Engine::ResourceStore::Of(runtime);
  auto bunch = store.Load<Quarn::Core::BunchFlyingUIData>("assets/ui/reward_bunch.json");
  ASSERT_TRUE(bunch.Ok()) << bunch.Error();
  EXPECT_GE(bunch.Value()->count.x, 1);
  auto single = store.Load<Quarn::UI::FlyingUISpawnSettings>("assets/ui/single_coin.json");
  ASSERT_TRUE(single.Ok()) << single.Error();
  auto type = store.Load<Quarn::PoolType>("assets/ui/flying_coin.pool.json");
  ASSERT_TRUE(type.Ok()) << type.Error();
  ASSERT_NE(type.Value()->objectTemplate.Get(), nullptr);
}

TEST_F(Singles, TheCounterIconRestartsItsPunchFromItsOwnScaleSoRepeatedArrivalsNeverDrift) {
  coinIcon->GetTransform().SetLocalScale(glm::vec3(1));
  for (int i = 0; i < 5; ++i) {
    // The previous punch is still under way after 4 frames. Without the return to the original
    // scale, each punch would build on the size left by the one before.
    coinIcon->Punch();
    EXPECT_EQ(coinIcon->GetTransform().LocalScale(), glm::vec3(1)) << "starts from the original scale";
    Frames(4);
    EXPECT_NE(coinIcon->GetTransform().LocalScale(), glm::vec3(1)) << "mid-punch";
  }
  Seconds(1);
  EXPECT_EQ(coinIcon->GetTransform().LocalScale(), glm::vec3(1));
}

} // namespace
