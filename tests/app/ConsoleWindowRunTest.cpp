// The debug console in a real window (an X server of its own through xvfb-run): the game's window
// frame with the console open shows the panel over its top part, where the pixels differ from the
// same frame of a run without it, while the game below the panel looks the same.

#include "AppRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

AppRun::Picture WindowShot(const TestSupport::TempDir& folder, const std::string& name, const std::string& options) {
  const std::string png = (folder.Path() / (name + ".png")).string();
  const std::string command = std::string("xvfb-run -a -s '-screen 0 1080x1920x24' env -u SDL_VIDEODRIVER ") +
                              "ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 " + AppRun::Binary() + " --save-dir " +
                              (folder.Path() / name).string() + " --window-screenshot " + png + " " + options + " 2>&1";
  const AppRun::Result run = AppRun::Command(command);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  return AppRun::LoadPng(png);
}

// The share of pixels in rows [from, to) that differ between the two pictures.
double Differing(const AppRun::Picture& a, const AppRun::Picture& b, int from, int to) {
  long differ = 0, total = 0;
  for (int y = from; y < to; ++y)
    for (int x = 0; x < a.width; ++x) {
      const auto p = a.At(x, y);
      const auto q = b.At(x, y);
      ++total;
      differ += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30;
    }
  return total ? static_cast<double>(differ) / static_cast<double>(total) : 0;
}

TEST(ConsoleWindowRun, TheOpenConsoleShowsItsPanelOverTheGameInTheWindow) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  TestSupport::TempDir folder{"cropfire-console"};
  const AppRun::Picture game = WindowShot(folder, "game", "");
  const AppRun::Picture console = WindowShot(folder, "console", "--open-console");
  ASSERT_FALSE(game.Empty());
  ASSERT_EQ(console.width, game.width);
  ASSERT_EQ(console.height, game.height);
  // The panel opens across the window's width over its top 62 %.
  const int panelBottom = game.height * 60 / 100;
  EXPECT_GT(Differing(game, console, 40, panelBottom), 0.6) << "the panel covers the top of the window";
  EXPECT_LT(Differing(game, console, game.height * 66 / 100, game.height), 0.05) << "the game shows below the panel";
}

} // namespace
