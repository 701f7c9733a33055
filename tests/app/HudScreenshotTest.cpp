// The HUD scene run headless: a scripted click on the add-money button credits the money, and the
// money counter on the screenshot shows it.

#include "AppRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct HudShot {
  int exitCode = -1;
  std::string out;
  std::vector<unsigned char> pixels; // RGB
  int width = 0, height = 0;
};

using AppRun::SummaryLine;

// Runs the HUD for 150 frames (2.5 s) into a fresh save folder, with or without the scripted click.
HudShot RunHud(bool click) {
  TestSupport::TempDir folder{"cropfire-hud"};
  const auto png = folder / "shot.png";
  std::string command = std::string("--headless --scene hud --frames 150 --data ") + CROPFIRE_DATA_DIR +
                        " --save-dir " + (folder / "save").string() + " --screenshot " + png.string();
  if (click) command += std::string(" --input ") + CROPFIRE_SOURCE_DIR + "/tests/data/hud_add_money.input";
  HudShot run;
  const AppRun::Result result = AppRun::Cropfire(command);
  run.exitCode = result.exitCode;
  run.out = result.out;
  AppRun::Picture picture = AppRun::LoadPng(png.string());
  run.width = picture.width;
  run.height = picture.height;
  run.pixels = std::move(picture.rgb);
  return run;
}

// The money text's rectangle on a 540 x 960 shot (the counter panel's right part, top of the screen).
constexpr int kLeft = 210, kRight = 400, kTop = 80, kBottom = 145;

int CounterYellowPixels(const HudShot& run) {
  int count = 0;
  for (int y = kTop; y < kBottom; ++y)
    for (int x = kLeft; x < kRight; ++x) {
      const unsigned char* p = &run.pixels[(static_cast<std::size_t>(y) * run.width + x) * 3];
      if (p[0] > 180 && p[1] > 160 && p[2] < 140) ++count;
    }
  return count;
}

TEST(HudRun, AScriptedClickOnAddMoneyShowsTheNewCountOnTheCounter) {
  const HudShot without = RunHud(false);
  const HudShot with = RunHud(true);
  ASSERT_EQ(without.exitCode, 0) << without.out;
  ASSERT_EQ(with.exitCode, 0) << with.out;
  ASSERT_EQ(with.width, 540);
  ASSERT_EQ(with.height, 960);
  ASSERT_EQ(without.pixels.size(), with.pixels.size());

  EXPECT_NE(SummaryLine(without.out).find("\"money\":0"), std::string::npos) << SummaryLine(without.out);
  EXPECT_NE(SummaryLine(with.out).find("\"money\":100"), std::string::npos) << SummaryLine(with.out);

  int differing = 0;
  for (int y = kTop; y < kBottom; ++y)
    for (int x = kLeft; x < kRight; ++x)
      for (int c = 0; c < 3; ++c) {
        const std::size_t i = (static_cast<std::size_t>(y) * with.width + x) * 3 + c;
        if (with.pixels[i] != without.pixels[i]) {
          ++differing;
          break;
        }
      }
  EXPECT_GT(differing, 200) << "the counter's digits changed";
  // "100" has about three times the ink of "0".
  const int before = CounterYellowPixels(without);
  const int after = CounterYellowPixels(with);
  EXPECT_GT(before, 50) << "the counter shows a 0 without the click";
  EXPECT_GT(after, before * 2) << "the counter shows 100 after the click";
}

} // namespace
