/*
 * Turns the three uname(2) strings into a DeviceInfo value and keeps the first one for the
 * process.
 */
#include "engine/platform/DeviceInfo.h"

#include "engine/core/Log.h"

#include <sys/utsname.h>

#include <cerrno>
#include <cstring>

namespace Engine {

std::string DeviceInfo::Describe() const { return osName + " " + osVersion + " (" + machine + ")"; }

DeviceInfo DeviceInfo::Read() {
  utsname names{};
  if (uname(&names) != 0) {
    Log::Error(std::string("DeviceInfo: uname failed (") + std::strerror(errno) +
               "); the system is reported as unknown");
    return {"unknown", "unknown", "unknown"};
  }
  return {names.sysname, names.release, names.machine};
}

const DeviceInfo& DeviceInfo::Current() {
  // Read runs on the first call only, so a failure then stays "unknown" until the process ends.
  static const DeviceInfo info = Read();
  return info;
}

} // namespace Engine
