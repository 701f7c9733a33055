#include "engine/platform/Platform.h"

#include "engine/platform/UiInputBridge.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/cameras/CameraSystem.h"
#include "engine/cameras/CameraTypes.h"
#include "engine/data/EventList.h"
#include "engine/input/InputSystem.h"
#include "engine/input/JoystickControl.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

void Platform::RegisterTypes() {
  Actions::RegisterEngineActions();
  RegisterAudioTypes();
  RegisterAnimationTypes();
  RegisterRenderTypes();
  RegisterNavigationTypes();
  RegisterInputTypes();
  Physics::RegisterTypes();
  RegisterCameraTypes();
  RegisterUiTypes();
}

void Platform::Install(Runtime& runtime, const PlatformOptions& options) {
  TweenSystem::Install(runtime);
  Physics::Install(runtime);
  NavigationSystem::Install(runtime);
  CameraSystem::Install(runtime);
  // Headless runs take their input from a script the app installs (InputSystem::SetSource).
  if (!runtime.FindSystem<InputSystem>())
    InputSystem::Install(runtime, options.headless ? nullptr : std::make_unique<SdlInputBackend>());
  UiSystem::Install(runtime);
  if (!runtime.FindSystem<UiInputBridge>()) runtime.AddSystem<UiInputBridge>(runtime);
  if (!runtime.FindSystem<AudioSystem>()) {
    AudioSettings audio;
    audio.output = options.headless ? AudioOutput::None : AudioOutput::Device;
    runtime.AddSystem<AudioSystem>(audio);
  }
}

} // namespace Engine
