// The summary line's "levels" list and --levels, through the built binary: the game scene's first
// level won under the scripted flow (tests/data/game_flow.input), ended by --levels 1 once the claim
// has reloaded the scene into level 2, and the boss level lost by a squad standing still, ended by
// --levels 1 at the loss.

#include "AppRun.h"
#include "support/TempDir.h"

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveDatabase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using AppRun::Number;

const std::string kFlow = " --input " + std::string(CROPFIRE_SOURCE_DIR) + "/tests/data/game_flow.input";

nlohmann::json Levels(const std::string& line) {
  const nlohmann::json summary = nlohmann::json::parse(line, nullptr, false);
  if (summary.is_discarded() || !summary.contains("levels") || !summary["levels"].is_array()) return {};
  return summary["levels"];
}

TEST(LevelResultsRun, TheGameSceneWinsLevelOneAndEndsOnceTheClaimHasLeftIt) {
  const AppRun::SceneRun run = AppRun::RunScene("game", "--seconds 15 --levels 1" + kFlow);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const nlohmann::json levels = Levels(run.line);
  ASSERT_EQ(levels.size(), 1u) << run.line;
  const nlohmann::json& level = levels[0];
  EXPECT_EQ(level["level"], 1) << run.line;
  EXPECT_EQ(level["result"], "win") << run.line;
  // Continue at 0.3 s, the pad before the joystick lets go at 7 s.
  EXPECT_GT(level["seconds"].get<double>(), 3) << run.line;
  EXPECT_LT(level["seconds"].get<double>(), 7) << run.line;
  EXPECT_EQ(level["membersLost"], 1) << "one of the five falls on the road: " << run.line;
  EXPECT_EQ(level["kills"], Number(run.line, "enemiesKilled")) << run.line;
  EXPECT_GT(level["crates"].get<int>(), 0) << "the road's crates: " << run.line;
  EXPECT_EQ(level["levelUps"], 0) << run.line;
  // The coins picked up on the road and the claimed reward: all the money of a fresh save.
  EXPECT_GT(Number(run.line, "reward"), 0) << run.line;
  EXPECT_EQ(level["money"], Number(run.line, "money")) << run.line;
  EXPECT_EQ(level["money"], Number(run.line, "levelCoins") + Number(run.line, "reward")) << run.line;
  // The run stopped on the frame of the reload into level 2 (before level 2's first frame), not at 15 s.
  EXPECT_EQ(Number(run.line, "levelsStarted"), 1) << run.line;
  EXPECT_GT(Number(run.line, "seconds"), 10) << "after the claim: " << run.line;
  EXPECT_LT(Number(run.line, "seconds"), 14) << run.line;
}

TEST(LevelResultsRun, ABossLevelLostStandingStillIsALoseEntryAndEndsTheRun) {
  const AppRun::SceneRun run = AppRun::RunScene("boss", "--seconds 40 --levels 1");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const nlohmann::json levels = Levels(run.line);
  ASSERT_EQ(levels.size(), 1u) << run.line;
  const nlohmann::json& level = levels[0];
  EXPECT_EQ(level["level"], "boss") << run.line;
  EXPECT_EQ(level["result"], "lose") << run.line;
  EXPECT_EQ(level["membersLost"], 5) << "the whole squad: " << run.line;
  EXPECT_GT(level["kills"].get<int>(), 0) << "the guards fall first: " << run.line;
  EXPECT_EQ(level["seconds"], Number(run.line, "playSeconds")) << run.line;
  EXPECT_GT(level["seconds"].get<double>(), 5) << run.line;
  // The level scene's end ends the run on that frame.
  EXPECT_LT(Number(run.line, "seconds"), 39) << run.line;
  EXPECT_NE(run.line.find("\"state\":\"LoseState\""), std::string::npos) << run.line;
}

// Without --levels the list still holds what ended, and an unfinished level adds nothing.
TEST(LevelResultsRun, ARunThatEndsNoLevelPrintsAnEmptyList) {
  const AppRun::SceneRun run = AppRun::RunScene("boss", "--seconds 1");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  EXPECT_NE(run.line.find("\"levels\":[]"), std::string::npos) << run.line;
}

// A boost bought at the start menu is spending, not a level's loss: the level's money is what it
// brought in (coins and the claimed reward), whatever was spent before continue.
TEST(LevelResultsRun, MoneySpentOnABoostIsNotTakenOffTheLevelsEarnings) {
  TestSupport::TempDir folder{"cropfire-level-money"};
  {
    auto db = Engine::SaveDatabase::Open(folder.Path());
    ASSERT_TRUE(db.Ok()) << db.Error();
    ASSERT_TRUE(db->Preferences().SetInt64("Money", 1000).Ok());
  }
  // The power boost (its button at 300, 400 of the headless screen), then the scripted flow.
  const std::string script = (folder / "boost_then_flow.input").string();
  AppRun::Command("{ printf '0.1s pointer down 300 400\\n0.15s pointer up 300 400\\n'; cat " +
                  std::string(CROPFIRE_SOURCE_DIR) + "/tests/data/game_flow.input; } > " + script);
  const AppRun::Result result = AppRun::Cropfire("--headless --scene game --seed 1 --seconds 15 --levels 1 --save-dir " +
                                                 folder.Path().string() + " --input " + script);
  ASSERT_EQ(result.exitCode, 0) << result.out;
  const std::string line = AppRun::SummaryLine(result.out);
  const nlohmann::json levels = Levels(line);
  ASSERT_EQ(levels.size(), 1u) << line;
  EXPECT_EQ(levels[0]["result"], "win") << line;
  EXPECT_EQ(Number(line, "money"), 1000 - 140 + levels[0]["money"].get<double>()) << "one boost bought: " << line;
  EXPECT_EQ(levels[0]["money"], Number(line, "levelCoins") + Number(line, "reward")) << line;
}

} // namespace
