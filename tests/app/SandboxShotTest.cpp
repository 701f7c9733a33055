// The sandbox played headless with scripted input: the figure shows where the camera rig keeps
// it, runs when the joystick says so, and Space fires the burst with its sound and vibration.

#include "AppRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Shot {
  int exitCode = -1;
  std::string out;
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  std::array<int, 3> At(int x, int y) const {
    const unsigned char* p = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    return {p[0], p[1], p[2]};
  }
};

struct Blob {
  int count = 0;
  float x = 0, y = 0; // centre, pixels from the top left
};

Shot Play(const std::string& arguments, const std::filesystem::path& png) {
  Shot shot;
  const AppRun::Result run =
      AppRun::Cropfire("--headless --scene sandbox " + arguments + " --screenshot " + png.string());
  shot.exitCode = run.exitCode;
  shot.out = run.out;
  AppRun::Picture picture = AppRun::LoadPng(png.string());
  shot.width = picture.width;
  shot.height = picture.height;
  shot.rgb = std::move(picture.rgb);
  return shot;
}

template <typename Match> Blob Find(const Shot& shot, Match match) {
  Blob blob;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (match(shot.At(x, y))) {
        ++blob.count;
        blob.x += static_cast<float>(x);
        blob.y += static_cast<float>(y);
      }
  if (blob.count) {
    blob.x /= static_cast<float>(blob.count);
    blob.y /= static_cast<float>(blob.count);
  }
  return blob;
}

// The figure's blue body (the sky is much redder and greener).
Blob Figure(const Shot& shot) {
  return Find(shot, [](std::array<int, 3> c) { return c[2] > 150 && c[0] < 100 && c[1] < 150; });
}
// The red sphere standing near the start.
Blob Sphere(const Shot& shot) {
  return Find(shot, [](std::array<int, 3> c) { return c[0] > 170 && c[1] < 90 && c[2] < 90; });
}

double Number(const std::string& out, const std::string& key) {
  const std::string pattern = "\"" + key + "\":";
  const auto at = out.rfind(pattern);
  return at == std::string::npos ? -1e9 : std::stod(out.substr(at + pattern.size()));
}

std::filesystem::path Input(const char* name) {
  return std::filesystem::path(CROPFIRE_SOURCE_DIR) / "tests/data" / name;
}

TEST(SandboxShot, FigureStandsInTheMiddleAndRunsWhereTheJoystickSays) {
  TestSupport::TempDir folder;
  const Shot still =
      Play("--frames 30 --save-dir " + (folder / "a").string() + " --input " + Input("sandbox_idle.input").string(),
           folder / "still.png");
  const Shot ran =
      Play("--frames 90 --save-dir " + (folder / "b").string() + " --input " + Input("sandbox_run.input").string(),
           folder / "ran.png");
  ASSERT_EQ(still.exitCode, 0) << still.out;
  ASSERT_EQ(ran.exitCode, 0) << ran.out;
  ASSERT_EQ(still.width, 540);
  ASSERT_EQ(still.height, 960);

  // The follow camera keeps the figure in the middle of the picture, a little above centre.
  for (const Shot* shot : {&still, &ran}) {
    const Blob figure = Figure(*shot);
    EXPECT_GT(figure.count, 400) << "the figure's body shows";
    EXPECT_GT(figure.x, shot->width * 0.3f);
    EXPECT_LT(figure.x, shot->width * 0.7f);
    EXPECT_GT(figure.y, shot->height * 0.3f);
    EXPECT_LT(figure.y, shot->height * 0.6f);
  }
  // It ran to the right: the world (the red sphere) slid left past it.
  EXPECT_NEAR(Number(still.out, "playerX"), 0, 1e-9);
  EXPECT_GT(Number(ran.out, "playerX"), 2);
  const float before = Figure(still).x - Sphere(still).x;
  const float after = Figure(ran).x - Sphere(ran).x;
  EXPECT_GT(after - before, 60) << "pixels the figure moved against the ground";
  // Space fired one burst, with one vibration recorded.
  EXPECT_EQ(Number(ran.out, "bursts"), 1);
  EXPECT_EQ(Number(ran.out, "hapticPulses"), 1);
}

} // namespace
