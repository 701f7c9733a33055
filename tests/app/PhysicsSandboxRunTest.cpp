// Runs the `physics` sandbox headless with its scripted input file and reads what happened from
// the summary line: crates fell and landed, the trigger logged who entered, the joystick moved the
// target (and a push inside the dead zone moved it no further), and the agents walked round the
// wall to it.

#include "AppRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using RunResult = AppRun::Result;
using AppRun::SummaryLine;

RunResult RunSandbox(const std::string& arguments) { return AppRun::Cropfire(arguments); }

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
