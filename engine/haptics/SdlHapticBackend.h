#pragma once
// Vibration through SDL2: the first haptic device with rumble (on phones SDL exposes the
// vibrator this way), else the first game controller that can rumble. Owns the SDL haptic and
// game-controller subsystems while it lives.

#include "engine/haptics/HapticBackend.h"

#include <memory>

namespace Engine {

class SdlHapticBackend : public HapticBackend {
public:
  // Null when SDL finds nothing that vibrates (the usual case on a desktop or in tests).
  static std::unique_ptr<SdlHapticBackend> Open();
  ~SdlHapticBackend() override;

  void Play(const HapticPulse& pulse) override;
  std::string Name() const override;

  struct Device;

private:
  explicit SdlHapticBackend(std::unique_ptr<Device> device);
  std::unique_ptr<Device> _device;
};

} // namespace Engine
