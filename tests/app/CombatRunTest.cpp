// Runs the combat sandbox headless through the built binary: the turret fires every kind, targets
// are hit and die, grenades knock crates, and the same run prints the same line.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

namespace {

std::string RunCombat(int frames) {
  const std::string command =
      std::string("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 ") + CROPFIRE_BINARY +
      " --headless --scene combat --frames " + std::to_string(frames) + " 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
  pclose(pipe);
  std::string last;
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t end = out.find('\n', start);
    const std::string line = out.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.front() == '{') last = line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return last.empty() ? out : last;
}

double Number(const std::string& line, const std::string& key) {
  std::smatch match;
  if (!std::regex_search(line, match, std::regex("\"" + key + "\":(-?[0-9.]+)"))) return -1;
  return std::stod(match[1]);
}

} // namespace

TEST(CombatRun, TargetsAreHitAndDieAndGrenadesKnockCratesTheSameEveryTime) {
  const std::string first = RunCombat(900);
  ASSERT_NE(first.find("\"scene\":\"combat\""), std::string::npos) << first;
  const double shots = Number(first, "shots");
  const double hits = Number(first, "hits");
  const double deaths = Number(first, "deaths");
  EXPECT_GE(shots, 20) << first;
  EXPECT_GT(hits, shots / 2) << "most shots land: " << first;
  EXPECT_GE(deaths, 2) << first;
  EXPECT_LE(deaths, 6) << first;
  EXPECT_GE(Number(first, "cratesKnocked"), 1) << first;
  EXPECT_EQ(first, RunCombat(900));
}
