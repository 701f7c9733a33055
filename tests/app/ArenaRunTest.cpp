// The arena run headless through the built binary: a squad with one member of each weapon kind
// against 40 enemies and 5 bomb enemies. Standing still it is overrun and the level is lost; on
// the move (tests/data/arena_fight.input, round the arena) it wins every fight, and every kind
// kills. The same input gives the same run, and the mid-fight screenshot shows the fight.

#include "AppRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using AppRun::Number;

const std::string kFight = std::string(CROPFIRE_SOURCE_DIR) + "/tests/data/arena_fight.input";
const std::array<const char*, 8> kKinds = {"PistolMember",       "DoublePistolMember",   "RifleGunMember",
                                           "MachineGunMember",   "LaserMember",          "ShotgunMember",
                                           "FlamethrowerMember", "GrenadeLauncherMember"};

struct ArenaRun {
  AppRun::Result result;
  std::string line;
  AppRun::Picture picture;
};

// A run in a fresh save folder (the random seed is saved, so a reused folder plays differently).
ArenaRun RunArena(const std::string& options, bool screenshot = false) {
  TestSupport::TempDir folder{"cropfire-arena"};
  const auto png = folder / "arena.png";
  std::string arguments = "--headless --scene arena --save-dir " + (folder / "save").string() + " " + options;
  if (screenshot) arguments += " --screenshot " + png.string();
  ArenaRun run;
  run.result = AppRun::Cropfire(arguments);
  run.line = AppRun::SummaryLine(run.result.out);
  if (screenshot) run.picture = AppRun::LoadPng(png.string());
  return run;
}

TEST(ArenaRun, StandingStillTheSquadIsOverrunAndTheLevelIsLost) {
  const ArenaRun run = RunArena("--seconds 60");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const std::string& line = run.line;
  ASSERT_FALSE(line.empty()) << run.result.out;
  EXPECT_NE(line.find("\"state\":\"LoseState\""), std::string::npos) << line;
  EXPECT_EQ(Number(line, "membersAlive"), 0) << line;
  EXPECT_GT(Number(line, "kills"), 0) << "they went down fighting: " << line;
  EXPECT_GT(Number(line, "enemiesAlive"), 0) << line;
}

TEST(ArenaRun, OnTheMoveEveryKindKillsAndTheCoinsDroppedArePickedForMoney) {
  const ArenaRun run = RunArena("--seconds 30 --input " + kFight);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const std::string& line = run.line;
  ASSERT_FALSE(line.empty()) << run.result.out;
  EXPECT_NE(line.find("\"state\":\"RunningState\""), std::string::npos) << line;
  EXPECT_GT(Number(line, "membersAlive"), 0) << line;
  EXPECT_EQ(Number(line, "enemiesAlive"), 0) << line;
  double credited = 0;
  for (const char* kind : kKinds) {
    const double kills = Number(line, std::string("kills.") + kind);
    EXPECT_GE(kills, 1) << kind << ": " << line;
    credited += kills;
  }
  EXPECT_LE(credited, Number(line, "kills")) << line;
  const double dropped = Number(line, "coinsDropped");
  const double picked = Number(line, "coinsPicked");
  EXPECT_GT(dropped, 0) << line;
  EXPECT_GT(picked, 0) << line;
  EXPECT_LE(picked, dropped) << line;
  EXPECT_GE(Number(line, "money"), picked) << "a coin is worth at least 1: " << line;

  const ArenaRun again = RunArena("--seconds 30 --input " + kFight);
  EXPECT_EQ(again.line, line) << "the same input plays the same fight";
}

// Pixels of the shot: the enemies' red (the pink shotgunner is bluer), the coins' gold, and some
// of the kinds' own colours (purple double pistols, orange flamethrower, blue rifle, pink shotgun).
bool EnemyRed(const std::array<int, 3>& p) { return p[0] > 150 && p[1] < 80 && p[2] < 80; }
bool CoinGold(const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 160 && p[2] < 90; }
bool Purple(const std::array<int, 3>& p) { return p[0] > 90 && p[2] > 130 && p[1] < 80; }
bool Orange(const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 110 && p[1] < 170 && p[2] < 60; }
bool Blue(const std::array<int, 3>& p) { return p[2] > 140 && p[2] > p[0] + 60 && p[2] > p[1] + 30; }
bool Pink(const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 80 && p[1] < 150 && p[2] > 130 && p[2] < 210; }

TEST(ArenaRun, TheMidFightScreenshotShowsEnemiesCoinsAndTheKindsColours) {
  const ArenaRun run = RunArena("--seconds 5 --input " + kFight, true);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  EXPECT_GT(Number(run.line, "kills"), 5) << run.line;
  const AppRun::Picture& shot = run.picture;
  ASSERT_FALSE(shot.Empty());
  ASSERT_EQ(shot.width, 540);
  // Below the HUD's panels (the top 170 rows), whose icons share these colours.
  long red = 0, gold = 0, purple = 0, orange = 0, blue = 0, pink = 0;
  for (int y = 170; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const auto p = shot.At(x, y);
      red += EnemyRed(p), gold += CoinGold(p), purple += Purple(p), orange += Orange(p), blue += Blue(p),
          pink += Pink(p);
    }
  EXPECT_GT(red, 300) << "enemies still coming";
  EXPECT_GT(gold, 80) << "coins on the ground";
  // Members may stand behind a rock or have fallen: most of them show.
  const int kinds = (purple > 40) + (orange > 40) + (blue > 40) + (pink > 40);
  EXPECT_GE(kinds, 3) << "purple " << purple << ", orange " << orange << ", blue " << blue << ", pink " << pink;
}

} // namespace
