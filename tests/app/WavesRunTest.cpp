// The waves scene run headless through the built binary: an open meadow where the wave spawner
// brings enemies in from off screen while the squad (four members) marches north on a marked
// group of six enemies (tests/data/waves_march.input). Killing the group wins the level about
// ten seconds in; the same input plays the same run; mid-fight the shot shows the group's red
// ring and banner, its marked enemies and the squad.

#include "AppRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using AppRun::Number;

const std::string kMarch = std::string(CROPFIRE_SOURCE_DIR) + "/tests/data/waves_march.input";

// A run in a fresh save folder (no passed levels, so the cap is the scene's own).
AppRun::SceneRun RunWaves(const std::string& options, bool screenshot = false) {
  return AppRun::RunScene("waves", options, screenshot);
}

TEST(WavesRun, MarchingOnTheMarkedGroupAndKillingItWinsTheLevel) {
  const AppRun::SceneRun run = RunWaves("--seconds 20 --input " + kMarch);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const std::string& line = run.line;
  ASSERT_FALSE(line.empty()) << run.result.out;
  EXPECT_NE(line.find("\"state\":\"WinState\""), std::string::npos) << line;
  EXPECT_GE(Number(line, "endSeconds"), 7) << line;
  EXPECT_LE(Number(line, "endSeconds"), 14) << line;
  // The spawner brought some in (its cap is 8 on a first run), the group's six died, and the
  // win killed the rest of them.
  const double spawned = Number(line, "enemiesSpawned");
  EXPECT_GE(spawned, 3) << line;
  EXPECT_EQ(Number(line, "enemiesKilled"), 6 + spawned) << line;
  EXPECT_EQ(Number(line, "keysHeld"), 0) << line;
  EXPECT_NE(run.result.out.find("EnemySpawn: wave assets/waves/first.json"), std::string::npos);

  const AppRun::SceneRun again = RunWaves("--seconds 20 --input " + kMarch);
  EXPECT_EQ(again.line, line) << "the same input plays the same run";
}

TEST(WavesRun, StandingStillTheGroupIsNeverReachedAndTheLevelGoesOn) {
  const AppRun::SceneRun run = RunWaves("--seconds 15");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  EXPECT_EQ(run.line.find("\"state\":\"WinState\""), std::string::npos) << run.line;
  EXPECT_EQ(Number(run.line, "endSeconds"), -1) << run.line;
  EXPECT_GE(Number(run.line, "enemiesSpawned"), 3) << "the waves still come: " << run.line;
}

bool MarkRed(const std::array<int, 3>& p) { return p[0] > 170 && p[1] < 90 && p[2] < 90; }
bool Grass(const std::array<int, 3>& p) { return p[1] > 150 && p[1] > p[0] + 20 && p[1] > p[2] + 40; }
bool Blue(const std::array<int, 3>& p) { return p[2] > 140 && p[2] > p[0] + 60 && p[2] > p[1] + 30; }
bool Purple(const std::array<int, 3>& p) { return p[0] > 90 && p[2] > 130 && p[1] < 80; }

TEST(WavesRun, TheMidFightShotShowsTheMarkedGroupAndTheSquad) {
  const AppRun::SceneRun run = RunWaves("--seconds 6 --input " + kMarch, true);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const AppRun::Picture& shot = run.picture;
  ASSERT_FALSE(shot.Empty());
  ASSERT_EQ(shot.width, 540);
  // Below the HUD's panels (the top 140 rows).
  long red = 0, grass = 0, blue = 0, purple = 0;
  for (int y = 140; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const auto p = shot.At(x, y);
      red += MarkRed(p), grass += Grass(p), blue += Blue(p), purple += Purple(p);
    }
  const long area = static_cast<long>(shot.width) * (shot.height - 140);
  EXPECT_GT(red, area / 25) << "the group's ring, banner and marked enemies";
  EXPECT_GT(grass, area / 2) << "the meadow";
  EXPECT_GT(blue + purple, 60) << "the squad: blue " << blue << ", purple " << purple;
}

} // namespace
