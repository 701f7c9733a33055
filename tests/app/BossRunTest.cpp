// The boss level run headless through the built binary: five members against six guards and a
// big purple boss with a crown and its bar. Standing still the squad kills the guards but the boss
// reaches it and kills every member: the level is lost. Circling in front of it
// (tests/data/boss_fight.input) the squad kills the guards and then the boss without losing anyone,
// and the boss's death wins the level.

#include "AppRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AppRun::Number;

const std::string kFight = " --input " + std::string(CROPFIRE_SOURCE_DIR) + "/tests/data/boss_fight.input";

TEST(BossRun, KillingTheBossWinsTheLevel) {
  const AppRun::SceneRun run = AppRun::RunScene("boss", "--seconds 30" + kFight);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const std::string& line = run.line;
  ASSERT_FALSE(line.empty()) << run.result.out;
  EXPECT_NE(line.find("\"state\":\"WinState\""), std::string::npos) << line;
  const double end = Number(line, "endSeconds");
  EXPECT_GE(end, 15) << line;
  EXPECT_LE(end, 28) << line;
  EXPECT_EQ(Number(line, "enemiesKilled"), 7) << "six guards and the boss: " << line;
  EXPECT_EQ(Number(line, "enemiesSpawned"), 0) << line;
  // No rooms or doors here: the tally writes 0 for them, or leaves them out (-1).
  EXPECT_LE(Number(line, "roomsFinished"), 0) << line;
  EXPECT_LE(Number(line, "doorsOpened"), 0) << line;
  EXPECT_EQ(Number(line, "keysHeld"), 0) << line;
  EXPECT_GT(Number(line, "membersAlive"), 0) << line;
}

TEST(BossRun, StandingStillTheBossKillsTheSquadAndTheLevelIsLost) {
  const AppRun::SceneRun run = AppRun::RunScene("boss", "--seconds 40");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const std::string& line = run.line;
  EXPECT_NE(line.find("\"state\":\"LoseState\""), std::string::npos) << line;
  EXPECT_EQ(Number(line, "membersAlive"), 0) << line;
  EXPECT_GT(Number(line, "endSeconds"), 5) << line;
  EXPECT_LT(Number(line, "enemiesKilled"), 7) << "the boss still stands: " << line;
}

bool BossPurple(const std::array<int, 3>& p) { return p[0] > 70 && p[0] < 170 && p[1] < 70 && p[2] > 110; }
bool CrownGold(const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 170 && p[2] < 90; }
bool BarBlack(const std::array<int, 3>& p) { return p[0] < 40 && p[1] < 40 && p[2] < 40; }

TEST(BossRun, TheMidFightScreenshotShowsTheBigBossWithItsCrownAndBar) {
  const AppRun::SceneRun run = AppRun::RunScene("boss", "--seconds 12" + kFight, true);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  EXPECT_NE(run.line.find("\"state\":\"RunningState\""), std::string::npos) << run.line;
  ASSERT_FALSE(run.picture.Empty());
  EXPECT_GT(AppRun::CountBelowHud(run.picture, BossPurple), 1500) << "the boss is big";
  EXPECT_GT(AppRun::CountBelowHud(run.picture, CrownGold), 100) << "its crown (and a few coins)";
  EXPECT_GT(AppRun::CountBelowHud(run.picture, BarBlack), 150) << "its bar's frame";
}

} // namespace
