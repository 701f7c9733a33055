// Experience from crates picked up by the shipped store: the level-up at every hundredth crate,
// held back while the store carries 20 or fewer, and never from crates an upgrade gives.

#include "ProgressionScene.h"

#include "core/CommonGameplayFacade.h"
#include "core/QTime.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace Facade = Quarn::Core::CommonGameplayFacade;

namespace {

// Drives the experience counter through the shipped store and checks when it announces a level-up.
// Each test adds a counter with a chosen number of crates per level, has Record log its
// announcements, then moves crates with PickUp, Give and Spend. PickUp and Give both raise the
// stock, but Give leaves the experience untouched, so a test can set the two apart. Expectations
// compare the log with totalXP, which keeps growing, and levelUpXP, which restarts at each
// level-up.
class Experience : public ProgressionTest::ProgressionScene {
protected:
  // (level announced, crates picked up so far, crates carried) per level-up.
  struct LevelUp {
    int level;
    int totalXP;
    int carried;
    bool operator==(const LevelUp&) const = default;
    friend void PrintTo(const LevelUp& up, std::ostream* out) {
      *out << "{level " << up.level << " at crate " << up.totalXP << ", " << up.carried << " carried}";
    }
  };
  // Reads the total and the stock inside the event, so each entry holds their values at the crate
  // that raised the level, even when the pass goes on afterwards. Call it before the first
  // pick-up, or earlier level-ups are lost.
  void Record(GameProgress& counter) {
    counter.OnLevelUp.Subscribe([this, &counter](int level) {
      levelUps.push_back({level, counter.totalXP, storage->ProjectilesCount()});
    });
  }
  std::vector<LevelUp> levelUps;
};

TEST_F(Experience, RegistersItselfAndItsLevelInTheFacadeAndCountsEveryCratePickedUp) {
  GameProgress& counter = AddProgress(100);
  EXPECT_EQ(Facade::_gameProgress(), &counter);
  EXPECT_EQ(Facade::_levelSO(), counter.levels[0].Get());
  PickUp(7);
  EXPECT_EQ(counter.totalXP, 7);
  EXPECT_EQ(counter.levelUpXP, 7);
}

TEST_F(Experience, TheHundredthCrateRaisesLevelOneAndTheTwoHundredthLevelTwo) {
  GameProgress& counter = AddProgress(100);
  Record(counter);
  for (int pass = 0; pass < 4; ++pass) PickUp(50);
  ASSERT_EQ(counter.totalXP, 200);
  EXPECT_EQ(levelUps, (std::vector<LevelUp>{{1, 100, 100}, {2, 200, 200}}));
  EXPECT_EQ(counter.levelUpXP, 0);
}

// Stock and experience part ways here: 45 + 45 picked and 90 spent, then 10 more, gives 100
// experience with 10 carried. Spending 4 and picking 14 makes exactly 20, still held; one more
// makes 21 at crate 115.
TEST_F(Experience, ALevelUpHeldBackBySmallStockHappensAtTheFirstPickUpWithMoreThanTwentyCarried) {
  GameProgress& counter = AddProgress(100);
  Record(counter);
  PickUp(45);
  PickUp(45);
  Spend(90);
  PickUp(10);
  ASSERT_EQ(counter.totalXP, 100);
  ASSERT_EQ(storage->ProjectilesCount(), 10);
  EXPECT_TRUE(levelUps.empty()) << "10 crates carried at the 100th";
  Spend(4);
  PickUp(14);
  EXPECT_TRUE(levelUps.empty()) << "20 crates carried is not more than 20";
  PickUp(1);
  EXPECT_EQ(levelUps, (std::vector<LevelUp>{{1, 115, 21}}));
  EXPECT_EQ(counter.levelUpXP, 0) << "counting restarts";
  // 50 + 49 is 99 since the restart, one short, although the total of 214 is already past 200.
  PickUp(50);
  PickUp(49);
  ASSERT_EQ(counter.totalXP, 214);
  EXPECT_EQ(levelUps.size(), 1u) << "the next one needs another 100";
  PickUp(1);
  EXPECT_EQ(counter.totalXP, 215);
  EXPECT_EQ(levelUps.back(), (LevelUp{2, 215, 121})) << "the level is the whole part of 215 / 100";
}

TEST_F(Experience, CratesGivenByAnUpgradeNeverCountNorLevelUp) {
  GameProgress& counter = AddProgress(5);
  Record(counter);
  Give(40);
  Frames(10);
  EXPECT_EQ(counter.totalXP, 0);
  EXPECT_TRUE(levelUps.empty());
  PickUp(5);
  EXPECT_EQ(levelUps, (std::vector<LevelUp>{{1, 5, 45}})) << "only the picked ones count";
}

TEST_F(Experience, APickUpPassThatPausesTheGameTakesEveryCrateItTouchedAndLaterPassesWait) {
  GameProgress& counter = AddProgress(5);
  Record(counter);
  counter.OnLevelUp.Subscribe([](int) { Quarn::Core::QTime::SetTimeScale(0); });
  // The 5th crate is due a level but the stock rule holds it until the 21st, which announces 21 /
  // 5 = 4 in one step, not four separate level-ups.
  PickUp(25);
  EXPECT_EQ(levelUps, (std::vector<LevelUp>{{4, 21, 21}}));
  EXPECT_EQ(storage->ProjectilesCount(), 25) << "the pass that paused takes the rest of its crates too";
  EXPECT_EQ(counter.totalXP, 25);
  PickUp(3);
  Frames(10);
  EXPECT_EQ(storage->ProjectilesCount(), 25) << "nothing is picked up while paused";
  Quarn::Core::QTime::SetTimeScale(1);
  Frames(storage->framesSkip);
  EXPECT_EQ(storage->ProjectilesCount(), 28);
  EXPECT_EQ(counter.totalXP, 28);
}

TEST_F(Experience, WithoutALevelAssetItSaysSoOnceAndNeverLevelsUp) {
  Engine::Log::Capture log;
  scene.BeginBatch();
  auto& counter = scene.CreateObject("Progress").AddComponent<GameProgress>();
  scene.EndBatch(true);
  Record(counter);
  // Puts the stock above 20, so the missing level asset is what stops the level-up and not the
  // stock rule.
  Give(30);
  PickUp(5);
  EXPECT_THAT(log.Errors(), ::testing::ElementsAre("GameProgress on 'Progress': levels: expected at least one level "
                                                   "asset, found none; the squad never levels up"));
  EXPECT_EQ(counter.totalXP, 5);
  EXPECT_TRUE(levelUps.empty());
  EXPECT_EQ(Facade::_levelSO(), nullptr);
}

} // namespace
