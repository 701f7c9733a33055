/*
 * Registers the squad's components under string names and gives the instant cure bonus its healing
 * function, so the bonus reaches the squad through a callback.
 */
#include "squad/SquadTypes.h"

#include "squad/CharacterCanvas.h"
#include "squad/FingerCursor.h"
#include "squad/FormationComponent.h"
#include "squad/KeyHolder.h"
#include "squad/SquadComponent.h"
#include "squad/SquadMember.h"

#include "collectables/InstantCureBonus.h"
#include "combat/Health.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

void RegisterSquadTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<SquadComponent>("SquadComponent");
  ComponentRegistry::Add<FormationComponent>("FormationComponent");
  ComponentRegistry::Add<SquadMember>("SquadMember");
  ComponentRegistry::Add<KeyHolder>("KeyHolder");
  ComponentRegistry::Add<CharacterCanvas>("CharacterCanvas");
  ComponentRegistry::Add<FingerCursor>("FingerCursor");
  // The squad is looked up on every call instead of captured, so no pointer from an earlier scene
  // is kept. Each member with a Health gets the full points, not a share: 30 points for three
  // members means three Heal(30) calls.
  Quarn::InstantCureBonus::SquadHealer() = [](float points) {
    SquadComponent* squad = Quarn::Core::CommonGameplayFacade::_squad();
    if (!squad) {
      Engine::Log::Error("InstantCureBonus: the squad's picker took a heal bonus: expected a SquadComponent in the "
                         "scene, found none; nobody is healed");
      return;
    }
    for (SquadMember* member : squad->Members())
      if (Quarn::Gameplay::Health* health = member->health.Get()) health->Heal(points);
  };
}
