// The rooms run headless through the built binary: three rooms joined by two locked doors. Walking
// through (tests/data/rooms_walk.input) the squad clears room 1 and shoots its portal down, spends
// the key on door 1, clears room 2, spends that key on door 2 and wins by finishing room 3.
// Standing still it clears only the room it starts in and keeps that room's key. The mid-level
// screenshot shows the open door behind, the closed one ahead, the arrow and the key.

#include "AppRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using AppRun::Number;

const std::string kWalk = std::string(CROPFIRE_SOURCE_DIR) + "/tests/data/rooms_walk.input";
// The walk is timed against one run's drops and wave draws: the seed those runs are played with.
const std::string kWalkSeed = " --seed 1";

AppRun::SceneRun RunRooms(const std::string& options, bool screenshot = false) {
  return AppRun::RunScene("rooms", options, screenshot);
}

TEST(RoomsRun, WalkingThroughOpensBothDoorsAndTheLastRoomWins) {
  const AppRun::SceneRun run = RunRooms("--seconds 45 --input " + kWalk + kWalkSeed);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const std::string& line = run.line;
  ASSERT_FALSE(line.empty()) << run.result.out;
  EXPECT_NE(line.find("\"state\":\"WinState\""), std::string::npos) << line;
  EXPECT_GE(Number(line, "endSeconds"), 24) << line;
  EXPECT_LE(Number(line, "endSeconds"), 40) << line;
  EXPECT_EQ(Number(line, "keysHeld"), 0) << "both keys spent, the last room gives none: " << line;
  EXPECT_GT(Number(line, "enemiesSpawned"), 0) << "the portals threw enemies out: " << line;
  EXPECT_GE(Number(line, "enemiesKilled"), 10 + Number(line, "enemiesSpawned") / 2) << line;
  EXPECT_GE(Number(line, "money"), 30) << "the portal shot down dropped its coins: " << line;
  if (line.find("\"roomsFinished\"") != std::string::npos) {
    EXPECT_EQ(Number(line, "roomsFinished"), 3) << line;
    EXPECT_EQ(Number(line, "doorsOpened"), 2) << line;
  }
}

TEST(RoomsRun, StandingStillOnlyTheFirstRoomIsClearedAndItsKeyKept) {
  const AppRun::SceneRun run = RunRooms("--seconds 30");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const std::string& line = run.line;
  EXPECT_NE(line.find("\"state\":\"RunningState\""), std::string::npos) << line;
  EXPECT_EQ(Number(line, "keysHeld"), 1) << line;
  EXPECT_EQ(Number(line, "endSeconds"), -1) << line;
}

// Pixels of the shot below the HUD: the door wood, the arrow and key's yellow, the portal's purple.
bool Wood(const std::array<int, 3>& p) {
  return p[0] > 130 && p[0] < 230 && p[1] > 70 && p[1] < 150 && p[2] < 90 && p[0] > p[1] + 40;
}
bool Yellow(const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 190 && p[2] < 80; }
bool Purple(const std::array<int, 3>& p) { return p[0] > 90 && p[2] > 130 && p[1] < 90; }

TEST(RoomsRun, TheMidLevelScreenshotShowsTheDoorsTheArrowAndAPortal) {
  const AppRun::SceneRun run = RunRooms("--seconds 21 --input " + kWalk + kWalkSeed, true);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  EXPECT_EQ(Number(run.line, "keysHeld"), 1) << run.line;
  const AppRun::Picture& shot = run.picture;
  ASSERT_FALSE(shot.Empty());
  ASSERT_EQ(shot.width, 540);
  long wood = 0, yellow = 0, purple = 0;
  for (int y = 170; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const auto p = shot.At(x, y);
      wood += Wood(p), yellow += Yellow(p), purple += Purple(p);
    }
  EXPECT_GT(wood, 5000) << "the doors";
  EXPECT_GT(yellow, 1500) << "the arrow and the key";
  EXPECT_GT(purple, 1000) << "room 2's portal";
}

} // namespace
