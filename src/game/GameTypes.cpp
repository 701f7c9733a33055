#include "game/GameTypes.h"

#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/SandboxComponents.h"

#include "core/GameStateMachine.h"
#include "core/Unit.h"
#include "core/UnitHasher.h"
#include "persistence/GameProgressionDatabase.h"
#include "ui/UIKitTypes.h"

void RegisterGameTypes() {
  using Engine::ComponentRegistry;
  Engine::Platform::RegisterTypes();
  ComponentRegistry::Add<SandboxMover>("SandboxMover");
  ComponentRegistry::Add<FrameCounter>("FrameCounter");

  ComponentRegistry::Add<Quarn::Core::GameStateMachine>("GameStateMachine");
  ComponentRegistry::Add<Quarn::Core::UnitHasher>("UnitHasher");
  ComponentRegistry::Add<Quarn::Core::Unit>("Unit");
  ComponentRegistry::Add<Quarn::Core::Player>("Player");
  ComponentRegistry::Add<Quarn::Core::Enemy>("Enemy");
  ComponentRegistry::Add<Quarn::Databases::GameProgressionDatabase>("GameProgressionDatabase");
  Quarn::UI::RegisterUIKitTypes();
}
