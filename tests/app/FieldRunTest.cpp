// The field scene run headless through the built binary: the squad walks up through the wheat
// field and back down its left side, cutting every crop of it for a crate each that the store
// picks up, slowed to the field speed with the camera pinned in while inside; after the field's
// regrowth time the field stands grown again. The picture of the cut shows crates on their way.

#include "AppRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using AppRun::Number;

const std::string kWalk = std::string(CROPFIRE_SOURCE_DIR) + "/tests/data/field_walk.input";
constexpr int kWheatCrops = 4 * 5;

struct FieldRun {
  AppRun::Result result;
  std::string line;
  AppRun::Picture picture;
};

FieldRun Walk(const std::string& seconds, bool screenshot = false) {
  TestSupport::TempDir folder{"cropfire-field"};
  const auto png = folder / "field.png";
  std::string arguments = "--headless --scene field --save-dir " + (folder / "save").string() + " --seconds " +
                          seconds + " --input " + kWalk;
  if (screenshot) arguments += " --screenshot " + png.string();
  FieldRun run;
  run.result = AppRun::Cropfire(arguments);
  run.line = AppRun::SummaryLine(run.result.out);
  if (screenshot) run.picture = AppRun::LoadPng(png.string());
  return run;
}

bool InField(const std::string& line) { return line.find("\"inField\":true") != std::string::npos; }

TEST(FieldRun, InsideTheFieldTheSquadSlowsToTheFieldSpeedWithTheCameraPinnedIn) {
  const FieldRun run = Walk("1.9");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const std::string& line = run.line;
  EXPECT_TRUE(InField(line)) << line;
  // The shipped field speed: 1 - 0.3 of the base speed, whatever the pile.
  EXPECT_DOUBLE_EQ(Number(line, "desiredSpeed"), 0.7 * Number(line, "baseSpeed")) << line;
  // The scene's zoom range is 14 to 24: the camera stays at the near end, whatever the pile asks.
  EXPECT_GT(Number(line, "zoomTarget"), 14) << "the pile asks for more: " << line;
  EXPECT_DOUBLE_EQ(Number(line, "cameraZoomTarget"), 14) << line;
  EXPECT_GT(Number(line, "cropsCut"), 0) << line;
}

TEST(FieldRun, EveryCropCutDropsOneCrateTheStorePicksUpAndTheFieldRegrowsAfterItsTime) {
  const FieldRun walked = Walk("7");
  ASSERT_EQ(walked.result.exitCode, 0) << walked.result.out;
  const std::string& line = walked.line;
  EXPECT_EQ(Number(line, "cropsCut"), kWheatCrops) << "both passes together cross every crop: " << line;
  EXPECT_EQ(Number(line, "cratesDropped"), kWheatCrops) << line;
  EXPECT_EQ(Number(line, "cratesPicked"), kWheatCrops) << line;
  EXPECT_EQ(Number(line, "cratesCarried"), kWheatCrops) << "nobody fired: " << line;
  EXPECT_EQ(Number(line, "shots"), 0) << line;
  EXPECT_FALSE(InField(line)) << "out of the field the rule is back at once: " << line;
  EXPECT_GT(Number(line, "desiredSpeed"), Number(line, "baseSpeed")) << "the pile speeds it up again: " << line;
  EXPECT_DOUBLE_EQ(Number(line, "cameraZoomTarget"), Number(line, "zoomTarget")) << "the pile's zoom: " << line;
  EXPECT_EQ(Number(line, "fieldsRegrown"), 0) << line;
  EXPECT_EQ(Number(line, "fieldsGrown"), 1) << "only the corn field, untouched: " << line;

  const FieldRun waited = Walk("20");
  ASSERT_EQ(waited.result.exitCode, 0) << waited.result.out;
  EXPECT_EQ(Number(waited.line, "cropsCut"), kWheatCrops) << waited.line;
  EXPECT_EQ(Number(waited.line, "fieldsRegrown"), 1) << waited.line;
  EXPECT_EQ(Number(waited.line, "fieldsGrown"), 2) << "the wheat stands grown again: " << waited.line;
}

// Pixels: the members' blue, the crates' brown, the wheat's gold.
bool MemberBlue(const std::array<int, 3>& p) { return p[2] > 140 && p[2] > p[0] + 60 && p[2] > p[1] + 30; }
bool CrateBrown(const std::array<int, 3>& p) {
  return p[0] > 70 && p[0] < 230 && p[1] < p[0] * 0.78 && p[1] > p[0] * 0.4 && p[2] < p[1] * 0.7;
}
bool WheatGold(const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 170 && p[2] < 120 && p[0] > p[2] + 100; }

TEST(FieldRun, ThePictureOfTheCutShowsTheSquadInTheWheatWithCrates) {
  const FieldRun run = Walk("1.9", true);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const AppRun::Picture& shot = run.picture;
  ASSERT_FALSE(shot.Empty());
  // Below the HUD's counter and bar (the top 170 rows), whose crate icon shares the crates' brown.
  long blue = 0, brown = 0, gold = 0;
  for (int y = 170; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const auto p = shot.At(x, y);
      blue += MemberBlue(p), brown += CrateBrown(p), gold += WheatGold(p);
    }
  EXPECT_GT(blue, 400) << "the members";
  EXPECT_GT(gold, 200) << "the wheat still standing";
  EXPECT_GT(brown, 300) << "crates dropped and on their way to the pile (the soil is darker)";
}

} // namespace
