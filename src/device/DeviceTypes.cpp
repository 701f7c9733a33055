/*
 * Fills the engine's registries with this module's names, so that data files can create its
 * components and buttons can call its switches. It has to run before the first scene or template
 * that uses such a name is loaded.
 */
#include "device/DeviceTypes.h"

#include "device/AndroidHelper.h"
#include "device/AudioManager.h"
#include "device/CheatConsole.h"
#include "device/DebugOptions.h"
#include "device/SoundPitcher.h"
#include "device/SoundPresetPlayer.h"
#include "device/SoundSwitcher.h"
#include "device/Sounds.h"
#include "device/VibrationSwitcher.h"

#include "engine/platform/DebugConsole.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EventList.h"

namespace Quarn::Common {

void RegisterDeviceTypes() {
  using Engine::ComponentRegistry;
  // The strings are the names written in data, so renaming a class must leave them as they are.
  ComponentRegistry::Add<SoundPresetPlayer>("SoundPresetPlayer");
  ComponentRegistry::Add<AudioManager>("AudioManager");
  ComponentRegistry::Add<SoundPitcher>("SoundPitcher");
  ComponentRegistry::Add<SoundSwitcher>("SoundSwitcher");
  ComponentRegistry::Add<Sounds>("Sounds");
  ComponentRegistry::Add<VibrationSwitcher>("VibrationSwitcher");
  ComponentRegistry::Add<CheatConsole>("CheatConsole");
  ComponentRegistry::Add<AndroidHelper>("AndroidHelper");
  // DebugOptions is no component, so no scene creates it; this start-up step hands it to the
  // console instead.
  Engine::DebugConsole::AtFirstScene(DebugOptions::ConsoleName, DebugOptions::RegisterWithConsole);
  Engine::Actions::Method<SoundSwitcher>("SoundSwitcher.SwitchSound", &SoundSwitcher::SwitchSound);
  Engine::Actions::Method<VibrationSwitcher>("VibrationSwitcher.SwitchVibration", &VibrationSwitcher::SwitchVibration);
}

} // namespace Quarn::Common
