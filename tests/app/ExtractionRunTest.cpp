// The extraction level run headless through the built binary: the squad walks up the road to the
// finish pad (tests/data/extraction_walk.input), shooting the enemies on the way; touching the pad
// wins, the helicopter lands by the first member, takes it aboard and flies off while the finish
// camera circles it.

#include "AppRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AppRun::Number;

const std::string kWalk = " --input " + std::string(CROPFIRE_SOURCE_DIR) + "/tests/data/extraction_walk.input";

TEST(ExtractionRun, ReachingTheFinishPadWinsTheLevel) {
  const AppRun::SceneRun run = AppRun::RunScene("extraction", "--seconds 20" + kWalk);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const std::string& line = run.line;
  ASSERT_FALSE(line.empty()) << run.result.out;
  EXPECT_NE(line.find("\"state\":\"WinState\""), std::string::npos) << line;
  const double end = Number(line, "endSeconds");
  EXPECT_GE(end, 3.5) << "the pad is 24 units up the road: " << line;
  EXPECT_LE(end, 7) << line;
  EXPECT_EQ(Number(line, "enemiesSpawned"), 0) << line;
  EXPECT_GE(Number(line, "enemiesKilled"), 4) << "most of the enemies on the road fall: " << line;
  // No rooms or doors here: the tally writes 0 for them, or leaves them out (-1).
  EXPECT_LE(Number(line, "roomsFinished"), 0) << line;
  EXPECT_LE(Number(line, "doorsOpened"), 0) << line;
  EXPECT_EQ(Number(line, "keysHeld"), 0) << line;
}

bool HelicopterYellow(const std::array<int, 3>& p) {
  return p[0] > 180 && p[1] > 110 && p[2] < 90 && p[0] > p[2] + 120;
}
// The pad's glow is a deeper green than the grass (whose red is well above 120).
bool PadGreen(const std::array<int, 3>& p) { return p[1] > 170 && p[0] < 120 && p[2] < 170 && p[1] > p[0] + 60; }

// Five seconds after the win the helicopter has the member aboard and is rising.
TEST(ExtractionRun, TheTakeOffScreenshotShowsTheHelicopterOverThePad) {
  const AppRun::SceneRun run = AppRun::RunScene("extraction", "--seconds 9.5" + kWalk, true);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  EXPECT_NE(run.line.find("\"state\":\"WinState\""), std::string::npos) << run.line;
  ASSERT_FALSE(run.picture.Empty());
  EXPECT_GT(AppRun::CountBelowHud(run.picture, HelicopterYellow), 12000) << "the helicopter's body, close up";
  EXPECT_GT(AppRun::CountBelowHud(run.picture, PadGreen), 1000) << "the finish pad's glow below it";
}

} // namespace
