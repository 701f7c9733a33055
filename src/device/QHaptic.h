#pragma once
// QHaptic: the game's vibrations, with one process-wide rate limit. A request is played only when
// the scaled game time has reached `timeOfNextHaptic`; playing one moves that time 0.3 s on.
// Requests closer together are dropped, not queued. While the time scale is 0 the game time
// stands still, so one request gets through and the rest wait until time moves on.
//
// Vibrations go to the running game's haptics facility (Engine::HapticsSystem); without one the
// limit still advances and nothing vibrates. Amplitudes are on the phone's 1..255 scale (as the
// haptic settings hold them) and reach the facility as a fraction of 255. Whether the facility's
// global switch (VibrationSwitcher) mutes a request is the facility's business. Frame-loop thread only.

namespace Quarn::Common {

class QHaptic {
public:
  static constexpr float MinInterval = 0.3f; // seconds of game time between two vibrations
  static constexpr float MaxAmplitude = 255.0f;

  // Earliest game time (scaled seconds) at which the next vibration may start.
  static inline double timeOfNextHaptic = 0;

  // Vibrates for `durationMs` at amplitude `amplitude` (1..255), unless rate-limited.
  static void Haptic(int durationMs, int amplitude);
  // Haptic with the light, medium and heavy values of HapticSettings (nothing without the settings).
  static void HapticLight();
  static void HapticMedium();
  static void HapticHard();
  // Lets the very next request through.
  static void ResetLastTime() { timeOfNextHaptic = 0; }
};

} // namespace Quarn::Common
