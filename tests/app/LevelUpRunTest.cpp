// The levelup run headless through the built binary: the squad walks a trail of crates into its
// first level-up (tests/data/levelup_walk.input); the offer panel opens and the game's clock
// stops; a finger presses the first member offer, which joins the squad for its price in crates,
// and the game goes on. The screenshot shows the open panel over the frozen fight.

#include "AppRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

namespace {

using AppRun::Number;

const std::string kWalk = std::string(CROPFIRE_SOURCE_DIR) + "/tests/data/levelup_walk.input";

struct LevelUpRun {
  AppRun::Result result;
  std::string line;
  AppRun::Picture picture;
};

// A run of `seconds` in a fresh save folder; with `png` it also writes the last frame there.
LevelUpRun RunLevelUp(double seconds, const std::string& png = "") {
  TestSupport::TempDir folder{"cropfire-levelup"};
  std::string arguments = "--headless --scene levelup --save-dir " + (folder / "save").string() + " --input " + kWalk +
                          " --seconds " + std::to_string(seconds);
  if (!png.empty()) arguments += " --screenshot " + png;
  LevelUpRun run;
  run.result = AppRun::Cropfire(arguments);
  run.line = AppRun::SummaryLine(run.result.out);
  if (!png.empty()) run.picture = AppRun::LoadPng(png);
  return run;
}

TEST(LevelUpRun, TheScriptedRunLevelsUpOnceTakesAMemberForItsPriceAndPlaysOn) {
  const LevelUpRun run = RunLevelUp(6);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const std::string& line = run.line;
  ASSERT_FALSE(line.empty()) << run.result.out;
  EXPECT_NE(line.find("\"state\":\"RunningState\""), std::string::npos) << line;
  EXPECT_EQ(Number(line, "levelUps"), 1) << line;
  EXPECT_EQ(Number(line, "offers.Member"), 1) << line;
  EXPECT_EQ(Number(line, "offers.Projectiles"), 0) << line;
  EXPECT_EQ(Number(line, "offers.Stats"), 0) << line;
  EXPECT_EQ(Number(line, "members"), 4) << "three walked in, one joined: " << line;
  EXPECT_EQ(Number(line, "cratesAtLevelUp"), 21) << "the first pick-up with more than 20 carried: " << line;
  EXPECT_GT(Number(line, "cratesPaid"), 0) << line;
  EXPECT_GE(Number(line, "cratesOnPause"), Number(line, "cratesAtLevelUp"))
      << "the pass that levelled up took the rest of its crates: " << line;
  EXPECT_EQ(Number(line, "cratesAfterOffer"), Number(line, "cratesOnPause") - Number(line, "cratesPaid"))
      << "the price came off the pile and nothing was picked up while paused: " << line;
  EXPECT_LE(Number(line, "crates"), Number(line, "cratesAfterOffer")) << line;
  EXPECT_EQ(Number(line, "panelOpen"), 0) << line;
  EXPECT_GT(Number(line, "gameSeconds"), 3) << "the clock runs again: " << line;
  EXPECT_LT(Number(line, "gameSeconds"), Number(line, "seconds") - 1) << "it stood still a while: " << line;

  const LevelUpRun again = RunLevelUp(6);
  EXPECT_EQ(again.line, line) << "the same input plays the same run";
}

// Pixels of the panel: its purple header, the blue crate offer and the amber member offers.
bool Purple(const std::array<int, 3>& p) {
  return p[0] > 70 && p[0] < 115 && p[1] > 45 && p[1] < 85 && p[2] > 135 && p[2] < 180;
}
bool Blue(const std::array<int, 3>& p) { return p[0] < 60 && p[1] > 65 && p[1] < 105 && p[2] > 145 && p[2] < 190; }
bool Amber(const std::array<int, 3>& p) { return p[0] > 135 && p[0] < 180 && p[1] > 50 && p[1] < 95 && p[2] < 40; }
bool Grass(const std::array<int, 3>& p) { return p[1] > p[0] + 15 && p[1] > p[2] + 30; }
bool EnemyRed(const std::array<int, 3>& p) { return p[0] > 140 && p[1] < 70 && p[2] < 70; }

TEST(LevelUpRun, WhileThePanelIsOpenTheGameStandsStillBehindIt) {
  TestSupport::TempDir shots{"cropfire-levelup-shots"};
  const LevelUpRun early = RunLevelUp(2.6, (shots / "early.png").string());
  const LevelUpRun late = RunLevelUp(3.2, (shots / "late.png").string());
  ASSERT_EQ(late.result.exitCode, 0) << late.result.out;
  EXPECT_EQ(Number(late.line, "panelOpen"), 1) << late.line;
  EXPECT_EQ(Number(late.line, "members"), 3) << late.line;
  EXPECT_EQ(Number(late.line, "gameSeconds"), Number(early.line, "gameSeconds")) << "the clock stopped";
  EXPECT_NEAR(Number(late.line, "gameSeconds"), Number(late.line, "lastLevelUpAt"), 1e-5) << "stopped at the level-up";

  const AppRun::Picture& shot = late.picture;
  ASSERT_FALSE(shot.Empty());
  ASSERT_EQ(shot.width, 540);
  ASSERT_FALSE(early.picture.Empty());
  long purple = 0, blue = 0, amber = 0, grass = 0, red = 0, moved = 0;
  // The game shows above the card (rows 170 to 330, below the HUD); the card fills the rest.
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const auto p = shot.At(x, y);
      if (y >= 170 && y < 330) {
        grass += Grass(p), red += EnemyRed(p);
        moved += p != early.picture.At(x, y);
      } else if (y >= 330) {
        purple += Purple(p), blue += Blue(p), amber += Amber(p);
      }
    }
  EXPECT_GT(purple, 20000) << "the panel's header";
  EXPECT_GT(blue, 20000) << "the crate offer";
  EXPECT_GT(amber, 40000) << "the member offers";
  EXPECT_GT(grass, 30000) << "the field behind the panel";
  EXPECT_GT(red, 100) << "enemies frozen on their way";
  EXPECT_EQ(moved, 0) << "nothing behind the panel moved between 2.6 s and 3.2 s";
}

} // namespace
