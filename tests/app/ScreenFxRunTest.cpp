// The `screenfx` scene run headless: an effect-camera burst on the UI at 1 s, a vignette flash at
// 3 s and a camera shake at 4.5 s. Each is checked on a screenshot against a frame without it.

#include "AppRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

using AppRun::Picture;

// One run per moment (seconds of game time), shared by the tests.
const AppRun::SceneRun& At(const std::string& seconds) {
  static std::map<std::string, AppRun::SceneRun> runs;
  auto it = runs.find(seconds);
  if (it == runs.end()) it = runs.emplace(seconds, AppRun::RunScene("screenfx", "--seconds " + seconds, true)).first;
  return it->second;
}

void ExpectGoodRun(const AppRun::SceneRun& run) {
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  ASSERT_EQ(run.picture.width, 540);
  ASSERT_EQ(run.picture.height, 960);
}

// Warm, bright pixels of the burst inside the raw image's rectangle (320 x 320 around x 270, y 270
// of the 540 x 960 shot, top row first).
long BurstPixels(const Picture& picture) {
  long count = 0;
  for (int y = 110; y < 430; ++y)
    for (int x = 110; x < 430; ++x) {
      const auto p = picture.At(x, y);
      count += p[0] > 230 && p[1] > 120 && p[2] < 150;
    }
  return count;
}

// How much redder than green a region is on average.
double Redness(const Picture& picture, int left, int top, int right, int bottom) {
  double sum = 0;
  long n = 0;
  for (int y = top; y < bottom; y += 2)
    for (int x = left; x < right; x += 2, ++n) {
      const auto p = picture.At(x, y);
      sum += p[0] - p[1];
    }
  return sum / static_cast<double>(n);
}

// Mean absolute difference of two shots per channel (0..255), above the label at the bottom.
double Difference(const Picture& a, const Picture& b) {
  double sum = 0;
  long n = 0;
  for (int y = 0; y < 800; y += 2)
    for (int x = 0; x < a.width; x += 2, ++n) {
      const auto p = a.At(x, y), q = b.At(x, y);
      sum += (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2])) / 3.0;
    }
  return sum / static_cast<double>(n);
}

TEST(ScreenFxRun, TheEffectCameraShowsItsBurstWhereTheRawImageIs) {
  const auto& before = At("0.9");
  const auto& during = At("1.6");
  const auto& after = At("2.7"); // the type's lifetime (1.5 s) is over
  for (const auto* run : {&before, &during, &after}) ExpectGoodRun(*run);
  EXPECT_EQ(AppRun::Number(before.line, "fxPlays"), 0) << before.line;
  EXPECT_EQ(AppRun::Number(during.line, "fxPlays"), 1) << during.line;
  const long without = BurstPixels(before.picture);
  EXPECT_GT(BurstPixels(during.picture), without + 1500) << "the burst fills part of the image";
  EXPECT_LT(BurstPixels(after.picture), without + 100) << "hidden again after its lifetime";
}

TEST(ScreenFxRun, TheVignetteFlashTintsTheEdgesAndLeavesTheCentre) {
  const auto& still = At("0.9");
  const auto& flash = At("3.25"); // the flash's peak
  ExpectGoodRun(still);
  ExpectGoodRun(flash);
  EXPECT_EQ(AppRun::Number(flash.line, "vignetteFlashes"), 1) << flash.line;
  const double edgesBefore = (Redness(still.picture, 0, 0, 30, 960) + Redness(still.picture, 510, 0, 540, 960)) / 2;
  const double edgesDuring = (Redness(flash.picture, 0, 0, 30, 960) + Redness(flash.picture, 510, 0, 540, 960)) / 2;
  EXPECT_GT(edgesDuring - edgesBefore, 100) << "edges " << edgesBefore << " -> " << edgesDuring;
  const double centreBefore = Redness(still.picture, 220, 560, 320, 660);
  const double centreDuring = Redness(flash.picture, 220, 560, 320, 660);
  EXPECT_LT(std::abs(centreDuring - centreBefore), 15) << "centre " << centreBefore << " -> " << centreDuring;
}

TEST(ScreenFxRun, AShakeFrameDiffersFromAStillFrameFarMoreThanTwoStillFrames) {
  const auto& still = At("4.3");
  const auto& stillToo = At("4.4");
  const auto& shaking = At("4.8");
  for (const auto* run : {&still, &stillToo, &shaking}) ExpectGoodRun(*run);
  EXPECT_EQ(AppRun::Number(stillToo.line, "noiseAmplitude"), 0) << stillToo.line;
  EXPECT_GT(AppRun::Number(shaking.line, "noiseAmplitude"), 0) << shaking.line;
  const double calm = Difference(still.picture, stillToo.picture);
  const double shaken = Difference(still.picture, shaking.picture);
  // Measured: about 0.4 between the still frames (the mist drifts) and 14 with the shake.
  EXPECT_LT(calm, 2) << "still frames";
  EXPECT_GT(shaken, 6) << "shake frame";
  EXPECT_GT(shaken, calm * 5);
}

} // namespace
