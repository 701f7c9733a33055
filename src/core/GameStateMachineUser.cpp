/*
 * Connects a component's virtual hooks to the scene's state machine. OnEnable looks the machine up
 * and subscribes the hooks, and OnDisable withdraws them from that same remembered machine.
 * Machine and Guard also serve the On template in the header.
 */
#include "core/GameStateMachineUser.h"

#include "core/CommonGameplayFacade.h"

#include "engine/core/Log.h"

namespace Quarn::Core {

GameStateMachine* GameStateMachineUser::Machine() {
  // The remembered machine is used only while its handle still resolves; otherwise the facade is
  // asked again.
  if (GameStateMachine* bound = _boundMachine.Get()) return bound;
  GameStateMachine* machine = CommonGameplayFacade::_stateMachine();
  if (!machine)
    Engine::Log::Error("No GameStateMachine for " + ClassName() + " on '" + Name() +
                       "' (lazy creation is off): its game-state hooks are not bound");
  _boundMachine = machine;
  return machine;
}

std::function<void()> GameStateMachineUser::Guard(std::function<void()> a) const {
  // An empty function is returned unwrapped so that the machine stores a null action. Wrapped, it
  // would look callable and throw std::bad_function_call when run.
  if (!a) return a;
  Engine::Ref<const GameStateMachineUser> self(this);
  return [self, a = std::move(a)] {
    if (self.Get()) a();
  };
}

void GameStateMachineUser::OnEnable() {
  // Forgetting the old machine forces a fresh lookup on each enable.
  _boundMachine.Reset();
  GameStateMachine* machine = Machine();
  if (!machine) return;
  Engine::GameObject* owner = &GetGameObject();
  machine->On<RunningState>(Bind(&GameStateMachineUser::OnGameRun), owner);
  machine->On<PauseState>(Bind(&GameStateMachineUser::OnGamePause), owner);
  machine->On<WinState>(Bind(&GameStateMachineUser::OnGameWin), owner);
  machine->On<LoseState>(Bind(&GameStateMachineUser::OnGameLose), owner);
  machine->On<SceneLoading>(Bind(&GameStateMachineUser::OnPostgame), owner);
  // Bound after the win and lose hooks, so on a win OnGameWin runs before OnGameFinish.
  machine->On<WinState, LoseState>(Bind(&GameStateMachineUser::OnGameFinish), owner);
  machine->On<CustomStateA>(Bind(&GameStateMachineUser::OnCustomStateA), owner);
  machine->On<CustomStateB>(Bind(&GameStateMachineUser::OnCustomStateB), owner);
  machine->On<CustomStateC>(Bind(&GameStateMachineUser::OnCustomStateC), owner);
}

void GameStateMachineUser::OnDisable() {
  if (!GameStateMachine::OptimizedMode()) return;
  // Only the machine bound to: looking one up here could create a service in a scene being torn down.
  if (GameStateMachine* machine = _boundMachine.Get()) machine->RemoveSubscriber(&GetGameObject());
}

} // namespace Quarn::Core
