#include "device/DeviceTypes.h"

#include "device/AudioManager.h"
#include "device/SoundPitcher.h"
#include "device/SoundPresetPlayer.h"
#include "device/SoundSwitcher.h"
#include "device/Sounds.h"
#include "device/VibrationSwitcher.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EventList.h"

namespace Quarn::Common {

void RegisterDeviceTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<SoundPresetPlayer>("SoundPresetPlayer");
  ComponentRegistry::Add<AudioManager>("AudioManager");
  ComponentRegistry::Add<SoundPitcher>("SoundPitcher");
  ComponentRegistry::Add<SoundSwitcher>("SoundSwitcher");
  ComponentRegistry::Add<Sounds>("Sounds");
  ComponentRegistry::Add<VibrationSwitcher>("VibrationSwitcher");
  Engine::Actions::Method<SoundSwitcher>("SoundSwitcher.SwitchSound", &SoundSwitcher::SwitchSound);
  Engine::Actions::Method<VibrationSwitcher>("VibrationSwitcher.SwitchVibration", &VibrationSwitcher::SwitchVibration);
}

} // namespace Quarn::Common
