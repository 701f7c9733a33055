#pragma once
// Where vibrations go: a device (SdlHapticBackend), a recorder for tests (HapticRecorder), or
// nowhere. Backends are owned by the Haptics service and called only from it, on the main thread.

#include <string>

namespace Engine {

// One vibration as it was asked for.
struct HapticPulse {
  double time;     // seconds on the Haptics clock when it started
  int durationMs;  // > 0
  float amplitude; // 0..1

  bool operator==(const HapticPulse&) const = default;
};

class HapticBackend {
public:
  virtual ~HapticBackend() = default;
  virtual void Play(const HapticPulse& pulse) = 0;
  // For the log: "SDL: <device name>", "recorder".
  virtual std::string Name() const = 0;
};

} // namespace Engine
