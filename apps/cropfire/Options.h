#pragma once
// The command line of cropfire. Errors are one line each, for stderr.

#include "engine/core/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Cropfire {

struct Options {
  bool headless = false;
  bool help = false;
  bool analytics = false; // print the save's analytics table as CSV and exit
  std::optional<std::string> dataDir;
  std::optional<std::string> saveDir;
  std::optional<std::uint64_t> seed;
  std::optional<int> level;
  std::optional<std::string> scene;
  // --safe-area TOP,BOTTOM: pixels of the screen a phone's notch and bars cover, simulated.
  struct SafeAreaInsets {
    int top = 0;
    int bottom = 0;
  };
  std::optional<SafeAreaInsets> safeArea;
  // Developer tools (the cheats' keys and buttons) in a release build; a debug build has them.
  bool debugTools = false;
  // Window only: the debug console is open from the first frame.
  bool openConsole = false;
  // Window only: the window's frame number kWindowScreenshotFrame (game, UI and console) is saved
  // into this PNG and the run ends.
  std::optional<std::string> windowScreenshot;
  // How long the run lasts and the input it replays. A window run with any of them is a scripted
  // window run: it steps the fixed frame time, stops after the frames and prints the summary line.
  std::optional<long> frames;
  std::optional<double> seconds;
  std::optional<std::string> inputFile;
  // --levels N: the run ends once N levels have ended (RunSummary::LevelsEnded: in the game scene
  // once the finish window's button has left the level), or at --frames/--seconds if they come
  // first. Headless without --frames or --seconds there is no other limit; a window run with it
  // is a scripted window run.
  std::optional<int> levels;
  // The autoplay bot plays (src/autoplay): window or headless. --record-input FILE writes what it
  // fed the game as a scripted input file; --autoplay-log logs its decisions as they change.
  bool autoplay = false;
  bool autoplayLog = false;
  std::optional<std::string> recordInput;
  // Headless only.
  std::optional<std::string> screenshot;
  // Ends the process with SIGKILL right after this frame (tests of saves surviving a kill).
  std::optional<long> killAtFrame;
};

// The frame a --window-screenshot run saves: late enough for the scene and the panel to settle.
constexpr long kWindowScreenshotFrame = 90;

Engine::Result<Options> ParseOptions(const std::vector<std::string>& arguments);
const char* UsageText();

} // namespace Cropfire
