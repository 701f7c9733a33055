// Runs the `physics` sandbox headless with its scripted input file and reads what happened from
// the summary line: crates fell and landed, the trigger logged who entered, the joystick moved the
// target (and a push inside the dead zone moved it no further), and the agents walked round the
// wall to it.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct RunResult {
  int exitCode = -1;
  std::string out;
};

RunResult RunSandbox(const std::string& arguments) {
  RunResult result;
  const std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 " +
                              std::string(CROPFIRE_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) result.out += buffer.data();
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string SummaryLine(const std::string& output) {
  std::string last;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    if (!line.empty() && line.front() == '{') last = line;
    start = end + 1;
  }
  return last;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::string kScript = std::string(CROPFIRE_SOURCE_DIR) + "/tests/data/physics.input";

TEST(PhysicsSandbox, ScriptedRunReportsCratesTriggerJoystickAndAgents) {
  const std::string arguments = "--headless --scene physics --seconds 12 --input " + kScript;
  const RunResult run = RunSandbox(arguments);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const std::string line = SummaryLine(run.out);
  EXPECT_TRUE(Has(line, "\"cratesLanded\":4")) << line;
  // Crate 1 falls into the zone and the joystick pushes the target into it; the ground it rests
  // beside is not an entry.
  EXPECT_TRUE(Has(line, "\"triggerEntries\":2")) << line;
  EXPECT_TRUE(Has(run.out, "Trigger 'Zone' entered by 'Crate 1'")) << run.out;
  EXPECT_TRUE(Has(run.out, "Trigger 'Zone' entered by 'Target'")) << run.out;
  EXPECT_FALSE(Has(run.out, "entered by 'Ground'")) << run.out;
  // Full right for 2.5 s at 4 units per second; the push of 0.05 after it is inside the dead zone.
  EXPECT_TRUE(Has(line, "\"targetTravelled\":10,")) << line;
  EXPECT_TRUE(Has(line, "\"agentsReached\":3")) << line;
  EXPECT_TRUE(Has(line, "\"watcherTouchesMax\":2")) << line;
  // Round the wall: more than a straight start-to-end path.
  EXPECT_FALSE(Has(line, "\"agentCornersMax\":1,")) << line;
  EXPECT_EQ(line, SummaryLine(RunSandbox(arguments).out)) << "the same input must give the same run";
}

TEST(PhysicsSandbox, WithoutInputTheTargetStaysAndOnlyTheCrateEnters) {
  const RunResult run = RunSandbox("--headless --scene physics --seconds 12");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const std::string line = SummaryLine(run.out);
  EXPECT_TRUE(Has(line, "\"triggerEntries\":1")) << line;
  EXPECT_FALSE(Has(line, "targetTravelled")) << line;
  EXPECT_TRUE(Has(line, "\"agentsReached\":3")) << line;
}

} // namespace
