// The boss level run headless through the built binary: five members against six guards and a
// big purple boss with a crown and its bar. Circling in front of it (tests/data/boss_fight.input)
// the squad kills the guards and then the boss, and the boss's death wins the level.

#include "AppRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AppRun::Number;

const std::string kFight = std::string(CROPFIRE_SOURCE_DIR) + "/tests/data/boss_fight.input";

struct BossRun {
  AppRun::Result result;
  std::string line;
  AppRun::Picture picture;
};

BossRun RunBoss(const std::string& seconds, bool screenshot = false) {
  TestSupport::TempDir folder{"cropfire-boss"};
  const auto png = folder / "boss.png";
  std::string arguments = "--headless --scene boss --seconds " + seconds + " --input " + kFight + " --save-dir " +
                          (folder / "save").string();
  if (screenshot) arguments += " --screenshot " + png.string();
  BossRun run;
  run.result = AppRun::Cropfire(arguments);
  run.line = AppRun::SummaryLine(run.result.out);
  if (screenshot) run.picture = AppRun::LoadPng(png.string());
  return run;
}

TEST(BossRun, KillingTheBossWinsTheLevel) {
  const BossRun run = RunBoss("30");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const std::string& line = run.line;
  ASSERT_FALSE(line.empty()) << run.result.out;
  EXPECT_NE(line.find("\"state\":\"WinState\""), std::string::npos) << line;
  const double end = Number(line, "endSeconds");
  EXPECT_GE(end, 10) << line;
  EXPECT_LE(end, 25) << line;
  EXPECT_EQ(Number(line, "enemiesKilled"), 7) << "six guards and the boss: " << line;
  EXPECT_EQ(Number(line, "enemiesSpawned"), 0) << line;
  // No rooms or doors here: the tally writes 0 for them, or leaves them out (-1).
  EXPECT_LE(Number(line, "roomsFinished"), 0) << line;
  EXPECT_LE(Number(line, "doorsOpened"), 0) << line;
  EXPECT_EQ(Number(line, "keysHeld"), 0) << line;
  EXPECT_GT(Number(line, "membersAlive"), 0) << line;
}

bool BossPurple(const std::array<int, 3>& p) { return p[0] > 70 && p[0] < 170 && p[1] < 70 && p[2] > 110; }
bool CrownGold(const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 170 && p[2] < 90; }
bool BarBlack(const std::array<int, 3>& p) { return p[0] < 40 && p[1] < 40 && p[2] < 40; }

TEST(BossRun, TheMidFightScreenshotShowsTheBigBossWithItsCrownAndBar) {
  const BossRun run = RunBoss("12", true);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  EXPECT_NE(run.line.find("\"state\":\"RunningState\""), std::string::npos) << run.line;
  const AppRun::Picture& shot = run.picture;
  ASSERT_FALSE(shot.Empty());
  long purple = 0, gold = 0, black = 0;
  // Below the HUD's panels (the top 170 rows).
  for (int y = 170; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const auto p = shot.At(x, y);
      purple += BossPurple(p), gold += CrownGold(p), black += BarBlack(p);
    }
  EXPECT_GT(purple, 1500) << "the boss is big";
  EXPECT_GT(gold, 100) << "its crown (and a few coins)";
  EXPECT_GT(black, 150) << "its bar's frame";
}

} // namespace
