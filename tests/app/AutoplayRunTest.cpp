// The autoplay bot run headless through the built binary: it wins each kind of level on a fixed
// seed (the rooms, the waves with their marked group, the boss, the extraction road, and the game
// scene's first level behind its start menu and finish windows); what it fed the game, recorded
// and replayed with --input and no bot, ends the run in the very same summary line, so the bot
// plays only through input; and a key from a person takes the squad away from it.

#include "AppRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using AppRun::Number;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct LevelCase {
  const char* scene;
  const char* options;
  const char* won; // what the summary line shows for a win
};

TEST(AutoplayRun, TheBotWinsEveryKindOfLevel) {
  const LevelCase cases[] = {
      {"rooms", "--seconds 40", "\"state\":\"WinState\""},
      {"waves", "--seconds 30", "\"state\":\"WinState\""},
      {"boss", "--seconds 30", "\"state\":\"WinState\""},
      {"extraction", "--seconds 20", "\"state\":\"WinState\""},
      // The game scene goes on after the claim into level 2, behind the start menu again.
      {"game", "--seconds 20 --level 1", "\"levelResult\":\"won\""},
  };
  for (const LevelCase& level : cases) {
    const AppRun::SceneRun run = AppRun::RunScene(level.scene, std::string("--autoplay --seed 1 ") + level.options);
    ASSERT_EQ(run.result.exitCode, 0) << level.scene << ": " << run.result.out;
    EXPECT_TRUE(Has(run.line, level.won)) << level.scene << ": " << run.line;
    EXPECT_GE(Number(run.line, "passedLevels"), 1) << level.scene << ": " << run.line;
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game scene exercises both halves of a person's input: taps on the menu's continue, the
// finish windows and the unlock panel, and the stick on the level.
TEST(AutoplayRun, TheRecordedInputReplayedWithoutTheBotEndsTheSame) {
  TestSupport::TempDir folder{"cropfire-autoplay-record"};
  const std::string record = (folder / "bot.input").string();
  const std::string common = "--seed 3 --level 1 --seconds 24";
  const AppRun::SceneRun bot = AppRun::RunScene("game", common + " --autoplay --record-input " + record);
  ASSERT_EQ(bot.result.exitCode, 0) << bot.result.out;
  ASSERT_TRUE(Has(bot.line, "\"levelResult\":\"won\"")) << bot.line;
  const std::string script = ReadFile(record);
  EXPECT_TRUE(Has(script, "f pointer down ")) << script;
  EXPECT_TRUE(Has(script, "f joystick ")) << script;

  const AppRun::SceneRun replay = AppRun::RunScene("game", common + " --input " + record);
  ASSERT_EQ(replay.result.exitCode, 0) << replay.result.out;
  EXPECT_EQ(replay.line, bot.line);
}

TEST(AutoplayRun, AKeyFromAPersonTakesTheSquadFromTheBot) {
  TestSupport::TempDir folder{"cropfire-autoplay-person"};
  folder.Write("person.input", "0.5s key down Left\n0.6s key up Left\n");
  const AppRun::SceneRun run = AppRun::RunScene(
      "rooms", "--seed 1 --seconds 40 --autoplay --autoplay-log --input " + (folder / "person.input").string());
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  EXPECT_TRUE(Has(run.result.out, "autoplay: frame 30: a person takes control until the level ends")) << run.result.out;
  // Left alone after the key, the squad never reaches the other rooms.
  EXPECT_TRUE(Has(run.line, "\"state\":\"RunningState\"")) << run.line;
  EXPECT_EQ(Number(run.line, "doorsOpened"), 0) << run.line;
}

} // namespace
