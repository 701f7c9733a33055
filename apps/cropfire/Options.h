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
  // Headless only.
  std::optional<long> frames;
  std::optional<double> seconds;
  std::optional<std::string> inputFile;
  std::optional<std::string> screenshot;
};

Engine::Result<Options> ParseOptions(const std::vector<std::string>& arguments);
const char* UsageText();

} // namespace Cropfire
