// The HUD scene run headless: a scripted click on the add-money button credits the money, and the
// money counter on the screenshot shows it.

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdio>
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

std::string SummaryLine(const std::string& output) {
  std::string last;
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = output.find('\n', start);
    const std::string line = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.front() == '{') last = line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return last;
}

// Runs the HUD for 150 frames (2.5 s) into a fresh save folder, with or without the scripted click.
HudShot RunHud(bool click) {
  TestSupport::TempDir folder{"cropfire-hud"};
  const auto png = folder / "shot.png";
  std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 " +
                        std::string(CROPFIRE_BINARY) + " --headless --scene hud --frames 150 --data " +
                        CROPFIRE_DATA_DIR + " --save-dir " + (folder / "save").string() + " --screenshot " +
                        png.string();
  if (click) command += std::string(" --input ") + CROPFIRE_SOURCE_DIR + "/tests/data/hud_add_money.input";
  HudShot run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.out += buffer.data();
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  int channels = 0;
  if (unsigned char* data = stbi_load(png.string().c_str(), &run.width, &run.height, &channels, 3)) {
    run.pixels.assign(data, data + static_cast<std::size_t>(run.width) * run.height * 3);
    stbi_image_free(data);
  }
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
