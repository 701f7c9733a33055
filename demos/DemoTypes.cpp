/*
 * Fills the component registry for the demo scenes by two routes: some classes are added here
 * directly, the others through their sandbox's own register function, as with the arena's two.
 */
#include "demos/DemoTypes.h"

#include "demos/ArenaSandbox.h"
#include "demos/BehavioursSandbox.h"
#include "demos/CombatSandbox.h"
#include "demos/FeedbackSandbox.h"
#include "demos/FieldSandbox.h"
#include "demos/LevelUpSandbox.h"
#include "demos/PhysicsSandbox.h"
#include "demos/SandboxComponents.h"
#include "demos/SandboxPlayer.h"
#include "demos/ScreenFxShow.h"
#include "demos/SquadSandbox.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterDemoTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<SandboxMover>("SandboxMover");
  ComponentRegistry::Add<FrameCounter>("FrameCounter");
  ComponentRegistry::Add<SandboxPlayer>("SandboxPlayer");
  RegisterPhysicsSandboxTypes();
  // The combat sandbox's header declares no register function, so its three classes are named here
  // one by one; a further component there needs its own line.
  ComponentRegistry::Add<CombatTurret>("CombatTurret");
  ComponentRegistry::Add<CombatTally>("CombatTally");
  ComponentRegistry::Add<CombatSandboxSettings>("CombatSandboxSettings");
  RegisterSquadSandboxTypes();
  RegisterArenaSandboxTypes();
  RegisterFieldSandboxTypes();
  RegisterLevelUpSandboxTypes();
  RegisterBehavioursSandboxTypes();
  RegisterFeedbackSandboxTypes();
  RegisterScreenFxShowTypes();
}
