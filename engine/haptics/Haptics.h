#pragma once
// The haptics facility: one-shot vibrations with a duration and an amplitude, and a global
// switch. While the switch is off, Vibrate does nothing at all (nothing reaches the backend).
// Rate limits and strength presets belong to the callers; this service plays every request it gets.
//
// Owns its backend. With no backend (no device) vibrations go nowhere. Main thread only.

#include "engine/haptics/HapticBackend.h"

#include <functional>
#include <memory>

namespace Engine {

class Haptics {
public:
  // Seconds; used to stamp pulses. The default counts real time from the service's creation.
  using Clock = std::function<double()>;

  explicit Haptics(std::unique_ptr<HapticBackend> backend = nullptr, Clock clock = {});

  // The device backend when SDL finds something that vibrates, else no backend; either way one
  // information line says which.
  static Haptics OpenDevice(Clock clock = {});

  // Vibrates for `durationMs` at `amplitude` (clamped to 0..1). Durations of 0 or less, and any
  // request while disabled, do nothing.
  void Vibrate(int durationMs, float amplitude);

  // The global switch; on when made.
  void SetEnabled(bool enabled) { _enabled = enabled; }
  bool Enabled() const { return _enabled; }

  // Null when vibrations go nowhere. Owned by the service.
  HapticBackend* Backend() const { return _backend.get(); }
  void SetBackend(std::unique_ptr<HapticBackend> backend) { _backend = std::move(backend); }

private:
  std::unique_ptr<HapticBackend> _backend;
  Clock _clock;
  bool _enabled = true;
};

} // namespace Engine
