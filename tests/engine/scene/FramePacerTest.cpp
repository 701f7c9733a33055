#include "engine/scene/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

// A window loop on a made-up clock: each frame does `work` seconds, the loop sleeps what the
// pacer says plus `oversleep` (a sleep is never exact). Returns the start time of every frame.
std::vector<double> RunLoop(FramePacer& pacer, const std::vector<double>& work, int target, double oversleep = 0) {
  std::vector<double> starts;
  double clock = 0;
  for (double busy : work) {
    starts.push_back(clock);
    const double start = clock;
    clock += busy;
    const double pause = pacer.PauseAfterFrame(start, clock, target);
    EXPECT_GE(pause, 0);
    if (pause > 0) clock += pause + oversleep;
  }
  starts.push_back(clock);
  return starts;
}

TEST(FramePacer, QuickFramesWaitForTheRestOfTheirPeriod) {
  FramePacer pacer;
  const auto starts = RunLoop(pacer, std::vector<double>(10, 0.002), 60);
  for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], static_cast<double>(i) / 60, 1e-9) << i;
}

TEST(FramePacer, OversleepingIsMadeUpSoTheAverageRateHolds) {
  FramePacer pacer;
  const auto starts = RunLoop(pacer, std::vector<double>(600, 0.004), 60, 0.001);
  // Every frame starts no earlier than due and at most one oversleep later.
  for (std::size_t i = 1; i < starts.size(); ++i) {
    EXPECT_GE(starts[i], static_cast<double>(i) / 60 - 1e-9) << i;
    EXPECT_LE(starts[i], static_cast<double>(i) / 60 + 0.001 + 1e-9) << i;
  }
}

TEST(FramePacer, SlowFramesDoNotWaitNorLeaveADebtOfShortOnes) {
  FramePacer pacer;
  EXPECT_EQ(pacer.PauseAfterFrame(0.0, 0.1, 60), 0); // a frame much longer than a period
  // The next quick frame is paced from its own start, not hurried to catch up.
  EXPECT_NEAR(pacer.PauseAfterFrame(0.1, 0.102, 60), 1.0 / 60 - 0.002, 1e-9);
}

TEST(FramePacer, HeldBackByVsyncItHardlyWaits) {
  FramePacer pacer;
  // The swap already blocked each frame to a 59.9 Hz display: the frames are late, no pause.
  const double vsync = 1.0 / 59.9;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(pacer.PauseAfterFrame(i * vsync, (i + 1) * vsync, 60), 0) << i;
}

TEST(FramePacer, TargetsFollowTheSettingAndZeroMeansNoCap) {
  const std::pair<int, double> cases[] = {{30, 1.0 / 30}, {120, 1.0 / 120}, {0, 0}, {-1, 0}};
  for (const auto& [target, period] : cases) {
    FramePacer pacer;
    EXPECT_NEAR(pacer.PauseAfterFrame(1.0, 1.001, target), period > 0 ? period - 0.001 : 0, 1e-9) << target;
  }
  // Changing the target mid-run takes effect from the next frame.
  FramePacer pacer;
  pacer.PauseAfterFrame(0, 0.001, 60);
  EXPECT_NEAR(pacer.PauseAfterFrame(1.0 / 60, 1.0 / 60 + 0.001, 30), 1.0 / 60 + 1.0 / 30 - (1.0 / 60 + 0.001), 1e-9);
}

} // namespace
