// The first minute of the game in a real window (an X server of its own through xvfb-run), driven
// through the window's own input path: touches pushed onto SDL's event queue, taken by the SDL
// backend and handed to the UI as a player's fingers are. A start menu left alone loses nothing;
// buying boosts and looking through the gallery costs nothing either; continue starts the level,
// also when it is pressed at the first frame of a reloaded scene.

#include "AppRun.h"
#include "support/TempDir.h"

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// A scripted window run of the game scene; the summary line of its end.
std::string WindowRun(const std::filesystem::path& save, const std::filesystem::path& script,
                      const std::string& length) {
  const std::string command = std::string("xvfb-run -a -s '-screen 0 1080x1920x24' env -u SDL_VIDEODRIVER ") +
                              "ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 " + AppRun::Binary() + " --save-dir " +
                              save.string() + " --input " + script.string() + " " + length + " 2>&1";
  const AppRun::Result run = AppRun::Command(command);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  return AppRun::SummaryLine(run.out);
}

std::string Text(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":\"";
  const std::size_t at = line.find(tag);
  if (at == std::string::npos) return "";
  const std::size_t from = at + tag.size();
  return line.substr(from, line.find('"', from) - from);
}

void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// Window points of the 540 x 960 window, origin bottom left.
constexpr const char* kMenuMinute = R"(# a minute with the start menu up and no touch, then the menu used
60.0s pointer down 150 200
60.1s pointer up 150 200
60.5s pointer down 390 200
60.6s pointer up 390 200
61.0s pointer down 270 680
61.1s pointer up 270 680
62.0s pointer down 480 880
62.1s pointer up 480 880
63.0s pointer down 270 50
63.1s pointer up 270 50
)";

TEST(FirstMinuteWindowRun, AMenuMinuteWithBoostsAndTheGalleryLosesNothingAndContinueStartsTheLevel) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  TestSupport::TempDir folder{"cropfire-first-minute"};
  const auto save = folder / "save";
  std::filesystem::create_directories(save);
  {
    auto db = Engine::SaveDatabase::Open(save);
    ASSERT_TRUE(db.Ok()) << db.Error();
    ASSERT_TRUE(db->Preferences().SetInt64("Money", 1000).Ok());
  }
  Write(folder / "menu.input", kMenuMinute);
  const std::string line = WindowRun(save, folder / "menu.input", "--seconds 65");
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(Text(line, "state"), "RunningState") << line;
  EXPECT_EQ(AppRun::Number(line, "squadMembers"), 5) << "the squad is whole: " << line;
  EXPECT_EQ(AppRun::Number(line, "squadHealth"), 500) << "nobody was hurt: " << line;
  EXPECT_EQ(AppRun::Number(line, "money"), 1000 - 140 - 140) << "both boosts bought: " << line;
  // The level's clock started at continue, 63.1 s in: the menu minute was not play.
  EXPECT_NEAR(AppRun::Number(line, "playSeconds"), 1.9, 0.1) << line;
  EXPECT_EQ(AppRun::Number(line, "enemiesSpawned"), 0) << line;
}

TEST(FirstMinuteWindowRun, ContinuePressedAtTheFirstFrameOfTheReloadedSceneStartsTheLevel) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  TestSupport::TempDir folder{"cropfire-reload-press"};
  // The game flow of tests/data/game_flow.input in window points: continue, the walk to the pad,
  // the unlock panel and the claim; the claimed bunch reloads the scene at the end of frame 702,
  // so frame 703 is the first whose picture shows the new level's start menu.
  Write(folder / "reload.input", R"(0.2s pointer down 270 50
0.3s pointer up 270 50
0.5s joystick -0.15 1
7.0s joystick 0 0
9.0s pointer down 270 350
9.1s pointer up 270 350
10.0s pointer down 270 355
10.1s pointer up 270 355
703f pointer down 270 50
705f pointer up 270 50
)");
  const std::string line = WindowRun(folder / "save", folder / "reload.input", "--frames 760");
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(AppRun::Number(line, "level"), 2) << line;
  EXPECT_EQ(Text(line, "state"), "RunningState") << "the press at the reload's first frame started level 2: " << line;
}

} // namespace
