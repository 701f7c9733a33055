// Runs the built cropfire binary the way a player's machine or CI would, and checks what it
// prints and draws.

#include "AppRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using RunResult = AppRun::Result;
using AppRun::SummaryLine;

RunResult RunCropfire(const std::string& arguments) { return AppRun::Cropfire(arguments); }

} // namespace

// Both runs use the same save folder, so the second starts from whatever the first left there.
// Their summaries must still match, which means nothing saved by a sandbox run may change the line
// the next one prints.
TEST(HeadlessRun, SandboxRunsSixHundredFramesTheSameEveryTime) {
  TestSupport::TempDir saves;
  const std::string arguments = "--headless --scene sandbox --frames 600 --save-dir " + saves.Path().string();
  const RunResult first = RunCropfire(arguments);
  const RunResult second = RunCropfire(arguments);
  ASSERT_EQ(first.exitCode, 0) << first.out;
  const std::string line = SummaryLine(first.out);
  EXPECT_NE(line.find("\"frames\":600"), std::string::npos) << line;
  EXPECT_NE(line.find("\"countedFrames\":600"), std::string::npos) << line;
  // Only the first run's exit code is asserted. A second run that fails shows up here, as a
  // summary that differs from the first.
  EXPECT_EQ(line, SummaryLine(second.out));
}

TEST(HeadlessRun, BadInputExitsWithTwoAndOneLine) {
  for (const char* arguments : {"--headless --scene missing", "--no-such-option", "--headless --frames zero"}) {
    const RunResult result = RunCropfire(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments;
    // With a start position of 0, rfind can match at index 0 or not at all, so this is a prefix
    // test. The rest of the message is left open here; the next test pins exact texts.
    EXPECT_EQ(result.out.rfind("cropfire: ", 0), 0u) << result.out;
  }
}

// A bad option, input file or settings file (or a file a setting names): exit code 2 and that
// error as the first and only line (no service has said anything yet), so no game starts on
// settings that did not load.
TEST(HeadlessRun, BadOptionsAndFilesAreTheOnlyLinePrinted) {
  TestSupport::TempDir folder;
  const std::string dir = folder.Path().string();
  folder.Write("empty/keep", "");
  folder.Write("bad.input", "0 joystick left 0\n");
  folder.Write("physics/scenes/a.json", R"({"objects": []})");
  folder.Write("physics/settings/PhysicsSettings.json", R"({"_gravity": [0, 2e309, 0]})");
  folder.Write("build/scenes/a.json", R"({"objects": []})");
  folder.Write("build/settings/BuildSettings.json", R"({"scenes": [1e400]})");
  // Game settings: a number past its range, a level template cut short (its own line, not the
  // settings'), a field of the wrong type.
  folder.Write("huge/scenes/a.json", R"({"objects": []})");
  folder.Write("huge/settings/GameplaySettings.json", R"({"enemyMaxSpeedLevel": 1e400})");
  folder.Write("level/scenes/a.json", R"({"objects": []})");
  folder.Write("level/settings/GameplaySettings.json", R"({"levels": ["levels/cut.json"]})");
  folder.Write("level/levels/cut.json", R"({"name": "Level", "children": [)");
  folder.Write("core/scenes/a.json", R"({"objects": []})");
  folder.Write("core/settings/CoreSettings.json", R"({"nextLevelLoadDelay": "soon"})");
  for (const char* data : {"huge", "level", "core"})
    folder.Write(std::string(data) + "/settings/PhysicsSettings.json", "{}");
  const std::string seconds = "option --seconds expects plain decimal seconds from 0.001 to 1000000, found ";
  const std::pair<std::string, std::string> cases[] = {
      {"--headless --seconds 1e300", seconds + "\"1e300\""},
      {"--headless --seconds 1e-300", seconds + "\"1e-300\""},
      {"--headless --seconds 0x10", seconds + "\"0x10\""},
      {"--headless --scene sandbox --autoplay --record-input " + dir + "/empty",
       dir + "/empty: cannot write the recorded input file"},
      {"--headless --level 99",
       "option --level expects a level from 1 to 3 (the levels of settings/GameplaySettings.json), found 99"},
      {"--headless --level 0",
       "option --level expects a level from 1 to 3 (the levels of settings/GameplaySettings.json), found 0"},
      {"--headless --scene sandbox --input " + dir + "/empty",
       dir + "/empty: expected a scripted input file, found a folder"},
      {"--headless --scene sandbox --input " + dir + "/none.input",
       dir + "/none.input: cannot open the scripted input file"},
      {"--headless --scene sandbox --input " + dir + "/bad.input",
       dir + "/bad.input:1: time: expected a time like 1.5s or a frame like 90f, found '0'"},
      {"--headless --data " + dir + "/physics",
       dir + "/physics/settings/PhysicsSettings.json: /_gravity/1: expected a number of at most 1.8e308 in size, "
             "found 2e309"},
      {"--headless --data " + dir + "/build",
       dir + "/build/settings/BuildSettings.json: /scenes/0: expected a number of at most 1.8e308 in size, found "
             "1e400"},
      {"--headless --data " + dir + "/huge",
       dir + "/huge/settings/GameplaySettings.json: /enemyMaxSpeedLevel: expected a number of at most 1.8e308 in "
             "size, found 1e400"},
      {"--headless --data " + dir + "/level",
       dir + "/level/levels/cut.json: not valid JSON: parse error at line 1, column 32: syntax error while parsing "
             "value - unexpected end of input; expected '[', '{', or a literal"},
      {"--headless --data " + dir + "/core",
       dir + "/core/settings/CoreSettings.json: /nextLevelLoadDelay: expected a number, found \"soon\""},
  };
  for (const auto& [arguments, error] : cases) {
    const RunResult result = RunCropfire(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments;
    EXPECT_EQ(result.out, "cropfire: " + error + "\n") << arguments;
  }
}

// A shipped scene says what it has to say once (start-up, a trigger, a level's end), never frame
// after frame: a long run must not fill the disk with its log. And it says nothing wrong: every
// error line is a fault of the shipped data or code.
TEST(HeadlessRun, EveryShippedSceneLogsABoundedNumberOfLinesAndNoError) {
  constexpr int kMostLines = 8;
  int scenes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(CROPFIRE_DATA_DIR) + "/scenes")) {
    if (entry.path().extension() != ".json") continue;
    ++scenes;
    const std::string scene = entry.path().stem().string();
    TestSupport::TempDir saves;
    // Errors and information only: the summary on stdout goes nowhere.
    const RunResult result =
        AppRun::Command("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 " +
                        std::string(AppRun::Binary()) + " --headless --frames 900 --data " + CROPFIRE_DATA_DIR +
                        " --save-dir " + saves.Path().string() + " --scene " + scene + " 2>&1 >/dev/null");
    EXPECT_EQ(result.exitCode, 0) << scene;
    const auto lines = std::count(result.out.begin(), result.out.end(), '\n');
    EXPECT_LE(lines, kMostLines) << scene << " wrote:\n" << result.out;
    const bool anError = result.out.rfind("error: ", 0) == 0 || result.out.find("\nerror: ") != std::string::npos;
    EXPECT_FALSE(anError) << scene << " wrote:\n" << result.out;
  }
  EXPECT_GE(scenes, 5);
}

TEST(HeadlessRun, ScreenshotShowsSkyGroundAndTheMovers) {
  TestSupport::TempDir folder;
  const auto png = folder / "shot.png";
  const RunResult result = RunCropfire("--headless --scene sandbox --frames 30 --screenshot " + png.string());
  ASSERT_EQ(result.exitCode, 0) << result.out;
  int width = 0, height = 0, channels = 0;
  // The final 3 asks stb_image for RGB whatever the file holds; channels receives the file's own
  // count, so the indexing below must use 3 and not channels.
  unsigned char* pixels = stbi_load(png.string().c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 540);
  EXPECT_EQ(height, 960);
  auto at = [&](int x, int y) {
    // Rows are stored top first with no padding. At 540 wide, pixel (270, 10) starts at byte (10 *
    // 540 + 270) * 3 = 17010.
    const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const auto sky = at(width / 2, 10);
  EXPECT_GT(sky[2], sky[0]) << "the top of the picture is sky blue";
  const auto ground = at(width / 2, height - 10);
  EXPECT_GT(ground[1], ground[0]) << "the bottom is green ground";
  EXPECT_GT(ground[1], ground[2]);
  // The red sphere and the orange box stand on the ground somewhere in the middle band.
  int red = 0, orange = 0;
  for (int y = height / 4; y < height * 3 / 4; ++y)
    for (int x = 0; x < width; ++x) {
      const auto c = at(x, y);
      // Red needs green below 90 and orange needs it above 100, so no pixel is counted for both
      // shapes.
      if (c[0] > 170 && c[1] < 90 && c[2] < 90) ++red;
      if (c[0] > 190 && c[1] > 100 && c[1] < 180 && c[2] < 80) ++orange;
    }
  EXPECT_GT(red, 500);
  EXPECT_GT(orange, 500);
  stbi_image_free(pixels);
}

TEST(WindowRun, OpensAWindowUnderAnXServerAndKeepsPlaying) {
  // The shell lookup returns nonzero when the tool is absent, and the test is then skipped instead
  // of failing on machines without it.
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  TestSupport::TempDir saves;
  const RunResult result = AppRun::Command(
      "ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 timeout 3 xvfb-run -a -s '-screen 0 720x1280x24' " +
      std::string(AppRun::Binary()) + " --save-dir " + saves.Path().string() + " 2>&1");
  // Still running when the timeout stopped it: the window was open and the frame loop going.
  EXPECT_EQ(result.exitCode, 124) << result.out;
  // The 124 above is the status timeout returns when it has to stop the command; a crash or an
  // early exit would give another one.
  EXPECT_NE(result.out.find("Graphics: "), std::string::npos) << result.out;
}

TEST(WindowRun, WithoutADisplaySaysSoAndSuggestsHeadless) {
  // Both display variables are removed, so the test does not pick up the desktop session it may be
  // started from.
  const RunResult result =
      AppRun::Command("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(AppRun::Binary()) + " 2>&1");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.out.find("run with --headless"), std::string::npos) << result.out;
}

TEST(HeadlessRun, ScriptedInputFileIsReplayedOrRefusedWithItsLine) {
  TestSupport::TempDir folder;
  const auto good = folder.Write("good.input", "# steer right for a second\n0s joystick 1 0\n1s joystick 0 0\n");
  // The first line is valid and the fault is on the second, so the expected ":2:" shows that lines
  // are counted from 1 and that the good line was accepted.
  const auto bad = folder.Write("bad.input", "0s joystick 1 0\n1s joystick left 0\n");
  const RunResult played = RunCropfire("--headless --frames 120 --input " + good.string());
  EXPECT_EQ(played.exitCode, 0) << played.out;
  const RunResult refused = RunCropfire("--headless --frames 120 --input " + bad.string());
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.out.find("bad.input:2:"), std::string::npos) << refused.out;
}
