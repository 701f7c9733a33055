/*
 * Gives code without a reference to the runtime a way to its haptics service: each static lookup
 * builds on the one before and passes null along.
 */
#include "engine/haptics/HapticsSystem.h"

#include "engine/haptics/HapticRecorder.h"
#include "engine/scene/Time.h"

namespace Engine {

HapticsSystem::HapticsSystem(std::unique_ptr<HapticBackend> backend)
    : _haptics(std::move(backend), [] { return Time::RealTimeSinceStartup(); }) {}

HapticsSystem& HapticsSystem::Install(Runtime& runtime, std::unique_ptr<HapticBackend> backend) {
  // An existing system wins; the backend passed in is then destroyed on return.
  if (HapticsSystem* existing = runtime.FindSystem<HapticsSystem>()) return *existing;
  return runtime.AddSystem<HapticsSystem>(std::move(backend));
}

HapticsSystem* HapticsSystem::Current() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->FindSystem<HapticsSystem>() : nullptr;
}

Haptics* HapticsSystem::CurrentHaptics() {
  HapticsSystem* system = Current();
  return system ? &system->_haptics : nullptr;
}

HapticRecorder* HapticsSystem::CurrentRecorder() {
  Haptics* haptics = CurrentHaptics();
  // The cast gives null for a missing backend as well as for one of another type.
  return haptics ? dynamic_cast<HapticRecorder*>(haptics->Backend()) : nullptr;
}

} // namespace Engine
