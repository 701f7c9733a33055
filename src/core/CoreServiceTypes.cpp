/*
 * Ties component classes to the names that stand for them in data. Its one function fills the
 * engine's ComponentRegistry, so it has to run before a scene that uses any of these names is
 * loaded.
 */
#include "core/CoreServiceTypes.h"

#include "core/FPSBooster.h"
#include "core/GameStateMachine.h"
#include "core/PausablesHub.h"
#include "core/PausablesMember.h"
#include "core/RoutineResolver.h"
#include "core/SceneMarks.h"
#include "core/Unit.h"
#include "core/UnitHasher.h"

#include "engine/scene/ComponentRegistry.h"

namespace Quarn::Core {

void RegisterCoreTypes() {
  using Engine::ComponentRegistry;
  // The string is the key looked up in data and the template argument is the C++ type. The two are
  // independent, so a class can be renamed in code without touching scene files as long as its
  // string stays the same.
  ComponentRegistry::Add<GameStateMachine>("GameStateMachine");
  ComponentRegistry::Add<UnitHasher>("UnitHasher");
  ComponentRegistry::Add<Unit>("Unit");
  ComponentRegistry::Add<Player>("Player");
  ComponentRegistry::Add<Enemy>("Enemy");
  ComponentRegistry::Add<PausablesHub>("PausablesHub");
  ComponentRegistry::Add<PausablesMember>("PausablesMember");
  ComponentRegistry::Add<RoutineResolver>("RoutineResolver");
  ComponentRegistry::Add<FPSBooster>("FPSBooster");
  ComponentRegistry::Add<PlayerCameraMark>("PlayerCameraMark");
  ComponentRegistry::Add<MainCanvasMark>("MainCanvasMark");
  ComponentRegistry::Add<MoneyBarMark>("MoneyBarMark");
  ComponentRegistry::Add<Tag1>("Tag1");
  ComponentRegistry::Add<Tag2>("Tag2");
  ComponentRegistry::Add<Tag3>("Tag3");
  ComponentRegistry::Add<Tag4>("Tag4");
  ComponentRegistry::Add<HierarchyFolder>("HierarchyFolder");
  ComponentRegistry::Add<TickFeedback>("TickFeedback");
  ComponentRegistry::Add<StateBase>("StateBase");
}

} // namespace Quarn::Core
