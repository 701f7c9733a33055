/*
 * Ties each squad component class to the string the registry knows it by. The strings are separate
 * from the class names, so renaming a class leaves its registered string unchanged.
 */
#include "squad/SquadTypes.h"

#include "squad/CharacterCanvas.h"
#include "squad/FingerCursor.h"
#include "squad/FormationComponent.h"
#include "squad/KeyHolder.h"
#include "squad/SquadComponent.h"
#include "squad/SquadMember.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterSquadTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<SquadComponent>("SquadComponent");
  ComponentRegistry::Add<FormationComponent>("FormationComponent");
  ComponentRegistry::Add<SquadMember>("SquadMember");
  ComponentRegistry::Add<KeyHolder>("KeyHolder");
  ComponentRegistry::Add<CharacterCanvas>("CharacterCanvas");
  ComponentRegistry::Add<FingerCursor>("FingerCursor");
}
