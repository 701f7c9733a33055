// Runs the combat sandbox headless through the built binary: the turret fires every kind, targets
// are hit and die, grenades knock crates, and the same run prints the same line.

#include "AppRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string RunCombat(int frames) {
  const AppRun::Result run = AppRun::Cropfire("--headless --scene combat --frames " + std::to_string(frames));
  const std::string line = AppRun::SummaryLine(run.out);
  return line.empty() ? run.out : line;
}

using AppRun::Number;

} // namespace

TEST(CombatRun, TargetsAreHitAndDieAndGrenadesKnockCratesTheSameEveryTime) {
  const std::string first = RunCombat(900);
  ASSERT_NE(first.find("\"scene\":\"combat\""), std::string::npos) << first;
  const double shots = Number(first, "shots");
  const double hits = Number(first, "hits");
  const double deaths = Number(first, "deaths");
  EXPECT_GE(shots, 20) << first;
  EXPECT_GT(hits, shots / 2) << "most shots land: " << first;
  EXPECT_GE(deaths, 2) << first;
  EXPECT_LE(deaths, 6) << first;
  EXPECT_GE(Number(first, "cratesKnocked"), 1) << first;
  EXPECT_EQ(first, RunCombat(900));
}
