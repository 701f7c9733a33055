/*
 * Looks up the state machine and the player on demand and keeps each in a file-local slot while it
 * lives.
 */
#include "core/CommonGameplayFacade.h"

namespace Quarn::Core {

namespace {
FacadeSlot<GameStateMachine> stateMachine;
FacadeSlot<Player> player;
} // namespace

GameStateMachine* CommonGameplayFacade::_stateMachine() {
  return stateMachine.GetOr([] { return LazySugar::FindLazy<GameStateMachine>(); });
}

Player* CommonGameplayFacade::_player() {
  return player.GetOr([] { return SceneSearch<Player>(); });
}

} // namespace Quarn::Core
