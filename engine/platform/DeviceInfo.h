#pragma once
// DeviceInfo: what the machine the game runs on says about itself, for the debug console and the
// analytics rows. Off the phone it is the desktop's operating system as uname(2) reports it:
// its name ("Linux"), its release ("6.1.0-18-amd64") and the machine ("x86_64"). Read once per
// process on first use; a uname that fails logs one error line and reports "unknown" for each part.
// Main thread only.

#include <string>

namespace Engine {

struct DeviceInfo {
  std::string osName;
  std::string osVersion;
  std::string machine;

  // "Linux 6.1.0-18-amd64 (x86_64)"
  std::string Describe() const;

  static const DeviceInfo& Current();
  // Reads uname now (tests; Current keeps the first reading).
  static DeviceInfo Read();
};

} // namespace Engine
