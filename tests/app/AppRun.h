#pragma once
// Runs the built cropfire binary the way a player's machine or CI would: offscreen video, no sound
// device, and a save folder of its own (never the user's) unless the arguments name one.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace AppRun {

struct Result {
  int exitCode = -1; // -1 when the process did not exit normally
  std::string out;
};

// A shell command; its standard output is captured (add "2>&1" to capture errors too).
Result Command(const std::string& shellCommand);

// cropfire with these arguments; stderr is captured too unless `stderrToo` is false.
Result Cropfire(const std::string& arguments, bool stderrToo = true);

// The last line of the output that starts with '{': the headless run's summary.
std::string SummaryLine(const std::string& output);

// A number of the summary line, or -1 when the key is not there.
double Number(const std::string& summaryLine, const std::string& key);

// A PNG the run wrote (empty when it could not be read), as RGB rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool Empty() const { return rgb.empty(); }
  std::array<int, 3> At(int x, int y) const {
    const unsigned char* p = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    return {p[0], p[1], p[2]};
  }
};
Picture LoadPng(const std::string& path);

// A headless run of one scene in a fresh save folder (the random seed is saved, so a reused folder
// plays differently) with `options` added; with `screenshot` the last frame is read back.
struct SceneRun {
  Result result;
  std::string line; // the summary line
  Picture picture;
};
SceneRun RunScene(const std::string& scene, const std::string& options, bool screenshot = false);

// How many pixels below the HUD's top panels (the top 170 rows) pass `test`.
long CountBelowHud(const Picture& picture, const std::function<bool(const std::array<int, 3>&)>& test);

const char* Binary();

} // namespace AppRun
