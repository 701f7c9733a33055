#include "game/GameTypes.h"

#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/SandboxComponents.h"

void RegisterGameTypes() {
  using Engine::ComponentRegistry;
  Engine::Platform::RegisterTypes();
  ComponentRegistry::Add<SandboxMover>("SandboxMover");
  ComponentRegistry::Add<FrameCounter>("FrameCounter");
}
