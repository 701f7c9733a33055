/*
 * Finds one SDL device that can rumble and plays pulses on it. Open collects the subsystems and
 * the handle in a Device, whose destructor undoes whatever was acquired, so giving up halfway
 * needs no cleanup of its own. Play then uses the one handle that was set.
 */
#include "engine/haptics/SdlHapticBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {

struct SdlHapticBackend::Device {
  Uint32 subsystems = 0;
  SDL_Haptic* haptic = nullptr;
  SDL_GameController* controller = nullptr;
  std::string name;

  // Handles close before their subsystems quit, since they depend on them. SDL counts subsystem
  // starts, so other users of the same subsystem keep it.
  ~Device() {
    if (haptic) SDL_HapticClose(haptic);
    if (controller) SDL_GameControllerClose(controller);
    if (subsystems) SDL_QuitSubSystem(subsystems);
  }
};

std::unique_ptr<SdlHapticBackend> SdlHapticBackend::Open() {
  auto device = std::make_unique<Device>();
  // Only a successful start sets its bit, so the destructor quits exactly what was started, and
  // one failure still leaves the other route open.
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) device->subsystems |= SDL_INIT_HAPTIC;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) device->subsystems |= SDL_INIT_GAMECONTROLLER;

  if (device->subsystems & SDL_INIT_HAPTIC) {
    for (int i = 0; i < SDL_NumHaptics() && !device->haptic; ++i) {
      SDL_Haptic* haptic = SDL_HapticOpen(i);
      if (!haptic) continue;
      // Support alone is not enough: SDL needs the rumble effect initialised before
      // SDL_HapticRumblePlay. A device failing either step is closed and the search goes on.
      if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
        device->haptic = haptic;
        const char* name = SDL_HapticName(i);
        device->name = name ? name : "haptic device";
      } else {
        SDL_HapticClose(haptic);
      }
    }
  }
  if (!device->haptic && (device->subsystems & SDL_INIT_GAMECONTROLLER)) {
    for (int i = 0; i < SDL_NumJoysticks() && !device->controller; ++i) {
      if (!SDL_IsGameController(i)) continue;
      SDL_GameController* controller = SDL_GameControllerOpen(i);
      if (!controller) continue;
      if (SDL_GameControllerHasRumble(controller) == SDL_TRUE) {
        device->controller = controller;
        const char* name = SDL_GameControllerName(controller);
        device->name = name ? name : "game controller";
      } else {
        SDL_GameControllerClose(controller);
      }
    }
  }
  // Returning here destroys the Device, which quits the subsystems again.
  if (!device->haptic && !device->controller) return nullptr;
  return std::unique_ptr<SdlHapticBackend>(new SdlHapticBackend(std::move(device)));
}

SdlHapticBackend::SdlHapticBackend(std::unique_ptr<Device> device) : _device(std::move(device)) {}
// Defined here because unique_ptr needs the complete Device type to delete it.
SdlHapticBackend::~SdlHapticBackend() = default;

void SdlHapticBackend::Play(const HapticPulse& pulse) {
  // A negative duration would wrap to a huge unsigned length, so it becomes 0 first.
  const auto length = static_cast<Uint32>(std::max(pulse.durationMs, 0));
  const float amplitude = std::clamp(pulse.amplitude, 0.0f, 1.0f);
  if (_device->haptic) {
    SDL_HapticRumblePlay(_device->haptic, amplitude, length);
  } else if (_device->controller) {
    // Scales 0..1 to the full 16-bit range, the same for both motors: 0.5 gives 32768, 1 gives
    // 65535.
    const auto strength = static_cast<Uint16>(std::lround(amplitude * 0xFFFF));
    SDL_GameControllerRumble(_device->controller, strength, strength, length);
  }
}

std::string SdlHapticBackend::Name() const { return "SDL: " + _device->name; }

} // namespace Engine
