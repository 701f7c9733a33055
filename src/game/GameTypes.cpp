#include "game/GameTypes.h"

#include "engine/data/EventList.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/SandboxComponents.h"

void RegisterGameTypes() {
  using Engine::ComponentRegistry;
  Engine::Actions::RegisterEngineActions();
  ComponentRegistry::Add<SandboxMover>("SandboxMover");
  ComponentRegistry::Add<FrameCounter>("FrameCounter");
}
