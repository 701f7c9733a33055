#pragma once
// The Runtime's haptics facility: owns one Haptics service for the running game, so game code
// reaches it with HapticsSystem::CurrentHaptics() and never needs an SDL header.
// Platform::Install adds one: the SDL device (or nothing, when nothing vibrates) in a window, a
// HapticRecorder in headless runs and tests. Pulses are stamped with the runtime's real time.
// Main thread only; the service lives as long as the Runtime.

#include "engine/haptics/Haptics.h"
#include "engine/scene/Runtime.h"

namespace Engine {

class HapticRecorder;

class HapticsSystem final : public System {
public:
  explicit HapticsSystem(std::unique_ptr<HapticBackend> backend);

  // The runtime's system, added on first call with `backend` (later calls keep the one in use).
  static HapticsSystem& Install(Runtime& runtime, std::unique_ptr<HapticBackend> backend);
  // The current runtime's system and its service; null without either.
  static HapticsSystem* Current();
  static Haptics* CurrentHaptics();
  // The recorder of the current runtime's service when it records (headless, tests), else null.
  static HapticRecorder* CurrentRecorder();

  Haptics& GetHaptics() { return _haptics; }

private:
  Haptics _haptics;
};

} // namespace Engine
