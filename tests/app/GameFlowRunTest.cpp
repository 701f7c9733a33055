// The game scene run headless through the built binary, as a player's session: the start menu's
// continue, the helicopter level's road to the finish pad, the unlock panel, the win window's claim, the coins flying
// into the money counter and the reload into level 2, behind the start menu again (tests/data/game_flow.input). Saved
// progress lives in the save folder the runs share, so a second run picks up where the first stopped, and a run killed
// with SIGKILL at any moment keeps exactly what was credited before the kill.

#include "AppRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <string>

namespace {

using AppRun::Number;

const std::string kFlow = " --input " + std::string(CROPFIRE_SOURCE_DIR) + "/tests/data/game_flow.input";

std::string RunGame(const TestSupport::TempDir& folder, const std::string& options) {
  const AppRun::Result result =
      AppRun::Cropfire("--headless --scene game --save-dir " + (folder / "save").string() + " " + options);
  EXPECT_EQ(result.exitCode, 0) << result.out;
  return AppRun::SummaryLine(result.out);
}

bool Has(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

TEST(GameFlowRun, AWonLevelReloadsIntoTheNextAndTheNextRunContinuesThere) {
  TestSupport::TempDir folder{"cropfire-game-flow"};
  const std::string first = RunGame(folder, "--seconds 15" + kFlow);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(Number(first, "levelsStarted"), 2) << "the claim reloads the scene: " << first;
  EXPECT_EQ(Number(first, "level"), 2) << first;
  EXPECT_TRUE(Has(first, "\"levelResult\":\"won\"")) << first;
  EXPECT_TRUE(Has(first, "\"state\":\"PauseState\"")) << "level 2 opens behind the start menu: " << first;
  EXPECT_EQ(Number(first, "passedLevels"), 1) << first;
  const double reward = Number(first, "reward");
  EXPECT_GT(reward, 0) << first;
  const double coins = Number(first, "levelCoins");
  EXPECT_GT(coins, 0) << "the road to the pad picks up coins: " << first;
  const double money = Number(first, "money");
  EXPECT_EQ(money, coins + reward) << "the reward is in the money, with the coins picked up: " << first;
  EXPECT_EQ(Number(first, "rewardOwed"), 0) << "the claim took the reward off what is owed: " << first;
  EXPECT_EQ(Number(first, "unlockProgress"), 0.25) << "the unlock panel filled one step: " << first;
  // Level 1: start, complete, its duration; level 2: start.
  EXPECT_EQ(Number(first, "analyticsEvents"), 4) << first;

  // No input: the start menu waits over level 2 with the first run's money.
  const std::string second = RunGame(folder, "--seconds 2");
  EXPECT_EQ(Number(second, "level"), 2) << second;
  EXPECT_EQ(Number(second, "money"), money) << second;
  EXPECT_EQ(Number(second, "passedLevels"), 1) << second;
  EXPECT_TRUE(Has(second, "\"levelResult\":\"none\"")) << second;
  EXPECT_TRUE(Has(second, "\"state\":\"PauseState\"")) << "the start menu holds the level: " << second;
  EXPECT_EQ(Number(second, "analyticsEvents"), 5) << second;
}

// --level N plays that place of GameplaySettings.levels and leaves the saved level order alone: the
// next start without it opens the level the save says. A scene that creates no levels refuses it.
TEST(GameFlowRun, TheLevelOptionPlaysThatLevelAndKeepsTheSavedOrder) {
  TestSupport::TempDir folder{"cropfire-level-option"};
  const std::string chosen = RunGame(folder, "--frames 3 --level 2");
  EXPECT_EQ(Number(chosen, "level"), 2) << chosen;
  EXPECT_EQ(Number(chosen, "passedLevels"), 0) << chosen;
  const std::string next = RunGame(folder, "--frames 3");
  EXPECT_EQ(Number(next, "level"), 1) << "the saved order starts at level 1: " << next;

  const AppRun::Result refused =
      AppRun::Cropfire("--headless --scene sandbox --frames 3 --level 1 --save-dir " + (folder / "save").string());
  EXPECT_EQ(refused.exitCode, 2) << refused.out;
  EXPECT_TRUE(Has(refused.out, "cropfire: option --level needs a scene that creates levels (the game scene); scene "
                               "\"sandbox\" has no LevelsSwitcher\n"))
      << refused.out;
}

bool ContinueGreen(const std::array<int, 3>& p) {
  return p[1] > 95 && p[1] < 140 && p[0] < 60 && p[2] < 80 && p[1] > p[0] + 60;
}
bool CardCream(const std::array<int, 3>& p) { return p[0] > 235 && p[1] > 225 && p[2] > 195 && p[2] < 235; }
bool CoinYellow(const std::array<int, 3>& p) { return p[0] > 230 && p[1] > 160 && p[2] < 90; }

// What each screen of the flow must show: the start menu's continue button, the unlock panel's card,
// the claimed coins flying.
TEST(GameFlowRun, TheScreensShowTheMenuThePanelAndTheCoins) {
  struct Shot {
    const char* options;
    bool (*test)(const std::array<int, 3>&);
    long atLeast;
    const char* what;
  };
  const std::string flow = kFlow;
  for (const Shot& shot : {Shot{"--seconds 1", ContinueGreen, 15000, "the continue button"},
                           Shot{"--seconds 8.5", CardCream, 40000, "the unlock panel's card"},
                           Shot{"--seconds 10.8", CoinYellow, 3000, "coins in flight"}}) {
    const bool scripted = std::string(shot.options) != "--seconds 1";
    const AppRun::SceneRun run = AppRun::RunScene("game", shot.options + (scripted ? flow : std::string()), true);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
    ASSERT_FALSE(run.picture.Empty()) << shot.options;
    EXPECT_GT(AppRun::CountBelowHud(run.picture, shot.test), shot.atLeast) << shot.what;
  }
}

// A kill at frame K keeps what the same run had saved by frame K: the money, the passed levels and
// the level the next start opens, with no reward added twice. The reference is the same
// deterministic run stopped normally after K frames. From the win to the claim the level's reward
// is saved as owed, and the next start credits it: money then holds the coins and the reward.
struct KillCase {
  long frame;
  const char* moment;
  bool owed; // the reward is won but not yet credited
};

class GameFlowKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(GameFlowKill, KeepsWhatWasCreditedAndCreditsNothingTwice) {
  const KillCase& c = GetParam();
  TestSupport::TempDir reference{"cropfire-game-reference"};
  const std::string stopped = RunGame(reference, "--frames " + std::to_string(c.frame) + kFlow);
  ASSERT_FALSE(stopped.empty());

  TestSupport::TempDir killed{"cropfire-game-killed"};
  const AppRun::Result kill = AppRun::Cropfire("--headless --scene game --save-dir " + (killed / "save").string() +
                                               " --seconds 15 --kill-at-frame " + std::to_string(c.frame) + kFlow);
  // The shell that ran it reports a death by a signal as 128 + its number.
  EXPECT_EQ(kill.exitCode, 128 + SIGKILL) << "ended by the signal: " << kill.out;
  EXPECT_TRUE(AppRun::SummaryLine(kill.out).empty()) << kill.out;

  const double owed = Number(stopped, "rewardOwed");
  if (c.owed)
    EXPECT_EQ(owed, Number(stopped, "reward")) << c.moment << ": the reward of the win is owed\n" << stopped;
  else
    EXPECT_EQ(owed, 0) << c.moment << "\n" << stopped;

  const std::string after = RunGame(killed, "--frames 3");
  const std::string again = RunGame(reference, "--frames 3");
  EXPECT_EQ(Number(after, "money"), Number(stopped, "money") + owed)
      << c.moment << ": the next start credits what was owed\n"
      << after << "\n"
      << stopped;
  EXPECT_EQ(Number(after, "rewardOwed"), 0) << c.moment << "\n" << after;
  EXPECT_EQ(Number(after, "passedLevels"), Number(stopped, "passedLevels")) << c.moment << "\n" << after;
  EXPECT_EQ(Number(after, "level"), Number(again, "level")) << c.moment << "\n" << after << "\n" << again;
  EXPECT_EQ(Number(after, "money"), Number(again, "money")) << c.moment << ": nothing credited twice\n" << after;
}

INSTANTIATE_TEST_SUITE_P(Moments, GameFlowKill,
                         ::testing::Values(KillCase{240, "walking to the pad", false},
                                           KillCase{300, "won, windows not open", true},
                                           KillCase{570, "unlock panel left, before the claim", true},
                                           KillCase{615, "coins in flight", true},
                                           KillCase{690, "credited, before the reload", false},
                                           KillCase{750, "level 2 behind the start menu", false}),
                         [](const auto& info) { return "Frame" + std::to_string(info.param.frame); });

} // namespace
