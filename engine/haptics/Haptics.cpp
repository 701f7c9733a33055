/*
 * Passes vibration requests on to the backend the service owns, dropping those that must do
 * nothing and stamping the rest with the service's clock.
 */
#include "engine/haptics/Haptics.h"

#include "engine/core/Log.h"
#include "engine/haptics/SdlHapticBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Engine {

Haptics::Haptics(std::unique_ptr<HapticBackend> backend, Clock clock)
    : _backend(std::move(backend)), _clock(std::move(clock)) {
  if (!_clock) {
    const auto start = std::chrono::steady_clock::now();
    // The start time is captured by value, so the clock keeps counting from construction even
    // after the service is moved.
    _clock = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  }
}

Haptics Haptics::OpenDevice(Clock clock) {
  std::unique_ptr<HapticBackend> backend = SdlHapticBackend::Open();
  Log::Info(backend ? "Haptics: vibrating through " + backend->Name()
                    : std::string("Haptics: no device vibrates; vibrations are off"));
  return Haptics(std::move(backend), std::move(clock));
}

void Haptics::Vibrate(int durationMs, float amplitude) {
  if (!_enabled || !_backend || durationMs <= 0) return;
  // NaN is tested first because std::clamp would let it through; 1.5 becomes 1.
  const float clamped = std::isnan(amplitude) ? 0.0f : std::clamp(amplitude, 0.0f, 1.0f);
  _backend->Play(HapticPulse{_clock(), durationMs, clamped});
}

} // namespace Engine
