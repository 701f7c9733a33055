#pragma once
// Registers the device services' component classes for scene and template files ("QHaptic" is a
// static helper and needs none): "SoundPresetPlayer", "AudioManager", "SoundPitcher",
// "SoundSwitcher", "VibrationSwitcher", and the button actions "SoundSwitcher.SwitchSound" and
// "VibrationSwitcher.SwitchVibration". Calling again is harmless.

namespace Quarn::Common {

void RegisterDeviceTypes();

} // namespace Quarn::Common
