#include "engine/platform/Platform.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/data/EventList.h"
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
  RegisterRenderTypes();
  RegisterNavigationTypes();
  RegisterUiTypes();
}

void Platform::Install(Runtime& runtime, const PlatformOptions& options) {
  TweenSystem::Install(runtime);
  Physics::Install(runtime);
  NavigationSystem::Install(runtime);
  UiSystem::Install(runtime);
  if (!runtime.FindSystem<AudioSystem>()) {
    AudioSettings audio;
    audio.output = options.headless ? AudioOutput::None : AudioOutput::Device;
    runtime.AddSystem<AudioSystem>(audio);
  }
}

} // namespace Engine
