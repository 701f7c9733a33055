// The desktop's own description of itself, as the console and the analytics rows show it.

#include "engine/platform/DeviceInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Command(const char* command) {
  std::string out;
  if (FILE* pipe = popen(command, "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

TEST(DeviceInfo, NamesTheSystemReleaseAndMachineAsUnameDoes) {
  const Engine::DeviceInfo& info = Engine::DeviceInfo::Current();
  EXPECT_EQ(info.osName, Command("uname -s"));
  EXPECT_EQ(info.osVersion, Command("uname -r"));
  EXPECT_EQ(info.machine, Command("uname -m"));
  EXPECT_EQ(info.Describe(), info.osName + " " + info.osVersion + " (" + info.machine + ")");
}

} // namespace
