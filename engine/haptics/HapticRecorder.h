#pragma once
// A haptics backend that keeps every vibration it receives, in order, for tests and headless runs.

#include "engine/haptics/HapticBackend.h"

#include <vector>

namespace Engine {

class HapticRecorder : public HapticBackend {
public:
  void Play(const HapticPulse& pulse) override { _pulses.push_back(pulse); }
  std::string Name() const override { return "recorder"; }

  const std::vector<HapticPulse>& Pulses() const { return _pulses; }
  void Clear() { _pulses.clear(); }

private:
  std::vector<HapticPulse> _pulses;
};

} // namespace Engine
