// The feedbacks scene headless through the built binary: its showcase plays every feedback kind
// and every invoker in turn, one a second, naming each on a label; the summary counts the runs of
// each kind's players and each invoker's triggers. The screenshot shows the label over the scene.

#include "AppRun.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using AppRun::Number;

// Every kind the scene plays and every invoker it shows; each must have counted at least once.
const char* const kKinds[] = {
    "FeedbackPunch",      "FeedbackSpawn",         "FeedbackSound",
    "FeedbackSendToPool", "FeedbackOverlapDamage", "FeedbackPutProjectile",
};
const char* const kInvokers[] = {
    "PlayFeedbackOnStart",
    "PlayFeedbackAfter",
    "FeedbackInvokeTimer",
    "PlayFeedbackOnFinishQAnimation",
    "PlayFeedbackOnGameState",
    "PlayFeedbackOnInteraction.OnCollision",
    "PlayFeedbackOnInteraction.OnTrigger",
    "PlayFeedbackOnInteraction.OnOverlap",
    "PlayFeedbackOnKey",
    "PlayFeedbackOnRay",
    "PlaySoundOnWin",
    "PlayWinAudioOnWin",
};

TEST(FeedbacksRun, EveryKindAndEveryInvokerPlaysInTurn) {
  const AppRun::SceneRun run = AppRun::RunScene("feedbacks", "--seconds 40");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const std::string& line = run.line;
  ASSERT_FALSE(line.empty()) << run.result.out;
  EXPECT_EQ(run.result.out.find("error: "), std::string::npos) << run.result.out;
  for (const char* kind : kKinds) EXPECT_GT(Number(line, std::string("kinds.") + kind), 0) << kind << ": " << line;
  for (const char* invoker : kInvokers)
    EXPECT_GT(Number(line, std::string("invokers.") + invoker), 0) << invoker << ": " << line;
  // One trigger per event where the event is single; the trigger passes only the ball with a Health.
  for (const char* single : {"PlayFeedbackOnStart", "PlayFeedbackAfter", "PlayFeedbackOnKey", "PlaySoundOnWin",
                             "PlayWinAudioOnWin", "PlayFeedbackOnInteraction.OnTrigger"})
    EXPECT_EQ(Number(line, std::string("invokers.") + single), 1) << single << ": " << line;
  EXPECT_EQ(Number(line, "invokers.FeedbackInvokeTimer"), 4) << "every 0.25 s for 0.8 s: " << line;
  EXPECT_NE(line.find("\"state\":\"WinState\""), std::string::npos) << "the last act is the win: " << line;
}

bool PanelDark(const std::array<int, 3>& p) { return p[0] < 60 && p[1] < 60 && p[2] < 70; }
bool TextWhite(const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
bool FigureOrange(const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 90 && p[1] < 190 && p[2] < 90; }

TEST(FeedbacksRun, TheLabelNamesTheActOverTheScene) {
  // Mid-run, during the fourth act (a sound).
  const AppRun::SceneRun run = AppRun::RunScene("feedbacks", "--seconds 3.4", true);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  ASSERT_FALSE(run.picture.Empty());
  EXPECT_EQ(Number(run.line, "act"), 3) << run.line;
  // The label's panel spans the top (rows 30..110 of 960 at 540 wide): dark, with white letters.
  const AppRun::Picture& picture = run.picture;
  const int top = picture.height * 35 / 960, bottom = picture.height * 110 / 960;
  long dark = 0, white = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = picture.width / 10; x < picture.width * 9 / 10; ++x) {
      dark += PanelDark(picture.At(x, y));
      white += TextWhite(picture.At(x, y));
    }
  const long area = static_cast<long>(bottom - top) * (picture.width * 8 / 10);
  EXPECT_GT(dark, area / 2) << "the panel behind the label";
  EXPECT_GT(white, area / 100) << "letters on it";
  EXPECT_GT(AppRun::CountBelowHud(picture, FigureOrange), 500) << "the figure the feedbacks act on";
}

} // namespace
