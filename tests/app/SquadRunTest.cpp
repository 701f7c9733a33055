// The squad scene run headless through the built binary: the scripted walk up the lane of 30
// crates ends with all of them carried, the squad easing towards 1.6 times its base speed and the
// camera's zoom target at 60 % of its range, nobody shooting; the screenshot of that moment shows
// the pile of crates riding above the members.

#include "AppRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

using AppRun::Number;

const std::string kWalk = std::string(CROPFIRE_SOURCE_DIR) + "/tests/data/squad_30_crates.input";

struct SquadRun {
  AppRun::Result result;
  std::string line;
  AppRun::Picture picture;
};

// Six seconds of the walk (the stick is pushed from 0.5 s to 3.5 s), optionally with a screenshot.
SquadRun Walk(bool screenshot) {
  TestSupport::TempDir folder{"cropfire-squad"};
  const auto png = folder / "squad.png";
  std::string arguments = "--headless --scene squad --seconds 6 --input " + kWalk;
  if (screenshot) arguments += " --screenshot " + png.string();
  SquadRun run;
  run.result = AppRun::Cropfire(arguments);
  run.line = AppRun::SummaryLine(run.result.out);
  if (screenshot) run.picture = AppRun::LoadPng(png.string());
  return run;
}

TEST(SquadRun, WalkingOverThirtyCratesCarriesThemAllAtOnePointSixTimesTheSpeedAndSixtyPercentZoom) {
  const SquadRun run = Walk(false);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  ASSERT_FALSE(run.line.empty()) << run.result.out;
  const std::string& line = run.line;
  EXPECT_EQ(Number(line, "membersAlive"), 4) << line;
  EXPECT_EQ(Number(line, "cratesCarried"), 30) << line;
  // Every crate up to 15, then every second one: 15 + 8.
  EXPECT_EQ(Number(line, "cratesShown"), 23) << line;
  const double base = Number(line, "baseSpeed");
  ASSERT_GT(base, 2) << line;
  EXPECT_DOUBLE_EQ(Number(line, "desiredSpeed"), 1.6 * base) << line;
  EXPECT_NEAR(Number(line, "currentSpeed"), 1.6 * base, 0.01) << "eased in by the end: " << line;
  EXPECT_DOUBLE_EQ(Number(line, "zoomOfRange"), 0.6) << line;
  EXPECT_EQ(Number(line, "shots"), 0) << "the walk stays out of the targets' reach: " << line;
  EXPECT_EQ(Number(line, "hits"), 0) << line;
  EXPECT_EQ(Number(line, "targetsKilled"), 0) << line;
  EXPECT_NE(line.find("\"state\":\"RunningState\""), std::string::npos) << line;
}

// Pixels of the shot: the members' blue, the crates' brown (the lane's earth is paler and less
// saturated), the targets' red.
bool MemberBlue(const std::array<int, 3>& p) { return p[2] > 140 && p[2] > p[0] + 60 && p[2] > p[1] + 30; }
bool CrateBrown(const std::array<int, 3>& p) {
  return p[0] > 70 && p[0] < 230 && p[1] < p[0] * 0.78 && p[1] > p[0] * 0.4 && p[2] < p[1] * 0.7;
}
bool TargetRed(const std::array<int, 3>& p) { return p[0] > 150 && p[1] < 80 && p[2] < 80; }

TEST(SquadRun, TheScreenshotShowsThePileOfCratesAboveTheMembers) {
  const SquadRun run = Walk(true);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const AppRun::Picture& shot = run.picture;
  ASSERT_FALSE(shot.Empty());
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);

  // Below the HUD's counter and bar (the top 170 rows), so its crate icon does not count.
  const int top = 170;
  long blue = 0, blueY = 0, brown = 0, red = 0;
  int blueTop = shot.height, blueLeft = shot.width, blueRight = 0;
  for (int y = top; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const auto p = shot.At(x, y);
      if (MemberBlue(p)) {
        ++blue, blueY += y;
        blueTop = std::min(blueTop, y), blueLeft = std::min(blueLeft, x), blueRight = std::max(blueRight, x);
      } else if (CrateBrown(p)) {
        ++brown;
      } else if (TargetRed(p)) {
        ++red;
      }
    }
  ASSERT_GT(blue, 800) << "the four members are on screen";
  ASSERT_GT(brown, 3000) << "the pile of 23 shown crates";
  EXPECT_GT(red, 500) << "the targets ahead";
  const int blueMiddle = static_cast<int>(blueY / blue);
  // The lane is empty now: the crate-coloured pixels left are the pile, over the squad's width
  // and right above the members' middle (crates lying up the lane would spread far above).
  long onSquad = 0;
  double pileY = 0;
  for (int y = std::max(top, blueTop - 100); y < blueMiddle; ++y)
    for (int x = std::max(0, blueLeft - 30); x < std::min(shot.width, blueRight + 30); ++x)
      if (CrateBrown(shot.At(x, y))) ++onSquad, pileY += y;
  EXPECT_GT(onSquad, brown * 9 / 10) << onSquad << " of " << brown << " crate pixels on the squad";
  EXPECT_LT(pileY / std::max(1L, onSquad), blueMiddle) << "the pile rides above the members";
}

} // namespace
