/*
 * Runs the built binary through a shell and turns what it leaves behind into values that tests can
 * check. RunScene builds the arguments and calls Cropfire, which adds the environment and hands
 * the line to Command. The captured text then goes through SummaryLine, and Number reads single
 * values from that line. Screenshots take a separate path, from a file in the temporary folder
 * through LoadPng.
 */
#include "AppRun.h"

#include "support/TempDir.h"

#include <stb_image.h>

#include <array>
#include <cstdio>
#include <regex>
#include <sys/wait.h>

namespace AppRun {

const char* Binary() { return CROPFIRE_BINARY; }

Result Command(const std::string& shellCommand) {
  Result result;
  FILE* pipe = popen(shellCommand.c_str(), "r");
  if (!pipe) return result;
  // A line longer than the buffer arrives in several pieces, which are appended in order, so no
  // text is lost.
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) result.out += buffer.data();
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

Result Cropfire(const std::string& arguments, bool stderrToo) {
  // Leak checking is off for the child: Mesa's software driver keeps allocations until exit, and
  // the engine's own leaks are checked by the in-process suites.
  std::string environment = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 ";
  // Must stay in scope until Command returns, since the child uses this folder while it runs.
  TestSupport::TempDir saves{"cropfire-app-save"};
  if (arguments.find("--save-dir") == std::string::npos)
    environment += "CROPFIRE_SAVE_DIR=" + saves.Path().string() + " ";
  return Command(environment + Binary() + " " + arguments + (stderrToo ? " 2>&1" : " 2>/dev/null"));
}

std::string SummaryLine(const std::string& output) {
  std::string last;
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = output.find('\n', start);
    // The last line counts even without a newline: "log\n{a}\n{b}" gives "{b}".
    const std::string line = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.front() == '{') last = line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return last;
}

Picture LoadPng(const std::string& path) {
  Picture picture;
  int channels = 0;
  // Asking for 3 channels makes every pixel three bytes, even when the file has alpha, which
  // Picture::At relies on.
  if (unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3)) {
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
  }
  return picture;
}

double Number(const std::string& summaryLine, const std::string& key) {
  std::smatch match;
  // The opening quote keeps "kills" from matching the end of a longer key. Only numeric values
  // match: "kills":12 gives 12, while a key holding text gives -1.
  if (!std::regex_search(summaryLine, match, std::regex("\"" + key + "\":(-?[0-9.]+)"))) return -1;
  return std::stod(match[1]);
}

SceneRun RunScene(const std::string& scene, const std::string& options, bool screenshot) {
  // The folder goes away on return, so the screenshot has to be loaded into memory before that.
  TestSupport::TempDir folder{"cropfire-" + scene};
  const auto png = folder / (scene + ".png");
  std::string arguments = "--headless --scene " + scene + " --save-dir " + (folder / "save").string() + " " + options;
  if (screenshot) arguments += " --screenshot " + png.string();
  SceneRun run;
  run.result = Cropfire(arguments);
  run.line = SummaryLine(run.result.out);
  if (screenshot) run.picture = LoadPng(png.string());
  return run;
}

long CountBelowHud(const Picture& picture, const std::function<bool(const std::array<int, 3>&)>& test) {
  long count = 0;
  // A picture of 170 rows or fewer, or an empty one, skips the loop and gives 0.
  for (int y = 170; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) count += test(picture.At(x, y));
  return count;
}

} // namespace AppRun
