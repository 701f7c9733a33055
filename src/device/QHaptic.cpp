/*
 * Sends vibration requests to the device, with one time gate shared by all three strengths.
 */
#include "device/QHaptic.h"

#include "core/CommonGameplayFacade.h"

#include "engine/haptics/HapticsSystem.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace Quarn::Common {

void QHaptic::Haptic(int durationMs, int amplitude) {
  const double now = Engine::Time::Now();
  // A request inside the interval is dropped, not queued, even if it is stronger than the last.
  if (now < timeOfNextHaptic) return;
  // Scales the amplitude to 0..1; half of MaxAmplitude gives 0.5.
  if (Engine::Haptics* haptics = Engine::HapticsSystem::CurrentHaptics())
    haptics->Vibrate(durationMs, std::clamp(static_cast<float>(amplitude) / MaxAmplitude, 0.0f, 1.0f));
  // The gate moves on even when no haptics device exists.
  timeOfNextHaptic = now + MinInterval;
}

void QHaptic::HapticLight() {
  if (const auto* settings = Core::CommonGameplayFacade::_hapticData())
    Haptic(settings->lightDuration, settings->lightAmplitude);
}

void QHaptic::HapticMedium() {
  if (const auto* settings = Core::CommonGameplayFacade::_hapticData())
    Haptic(settings->mediumDuration, settings->mediumAmplitude);
}

void QHaptic::HapticHard() {
  if (const auto* settings = Core::CommonGameplayFacade::_hapticData())
    Haptic(settings->heavyDuration, settings->heavyAmplitude);
}

} // namespace Quarn::Common
