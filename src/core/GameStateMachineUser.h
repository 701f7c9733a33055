#pragma once
// GameStateMachineUser: base of every component that reacts to game states. When enabled it binds
// its nine hooks on the scene's state machine (CommonGameplayFacade::_stateMachine()), with its own
// object as owner, in this order: RunningState -> OnGameRun, PauseState -> OnGamePause,
// WinState -> OnGameWin, LoseState -> OnGameLose, SceneLoading -> OnPostgame,
// WinState and LoseState -> OnGameFinish, CustomStateA/B/C -> OnCustomStateA/B/C.
// Each binding holds a weak handle: once the component is destroyed it does nothing.
// When disabled, in optimized mode only, it removes every subscription owned by its object.
// Subclasses that extend OnEnable/OnDisable call the base first; one that replaces OnEnable without
// calling it gets no bindings.
// In the default mode nothing is unbound: a component enabled twice has its hooks called twice.

#include "core/GameState.h"
#include "core/GameStateMachine.h"
#include "core/SmartScript.h"

#include "engine/scene/Ref.h"

#include <functional>

namespace Quarn::Core {

class GameStateMachineUser : public SmartScript {
public:
  void OnEnable() override;
  void OnDisable() override;

  virtual void OnCustomStateA() {}
  virtual void OnCustomStateB() {}
  virtual void OnCustomStateC() {}
  virtual void OnGameRun() {}
  virtual void OnGamePause() {}
  virtual void OnGameWin() {}
  virtual void OnGameLose() {}
  virtual void OnPostgame() {}
  virtual void OnGameFinish() {}

protected:
  // Subscribes `a` on the state machine with this component's object as owner; `a` is skipped
  // once this component is destroyed.
  template <GameStateClass... TStates>
  requires(sizeof...(TStates) >= 1 && sizeof...(TStates) <= 2) void On(std::function<void()> a) {
    if (GameStateMachine* machine = Machine()) machine->On<TStates...>(Guard(std::move(a)), &GetGameObject());
  }

private:
  GameStateMachine* Machine();
  std::function<void()> Guard(std::function<void()> a) const;
  template <typename Hook> std::function<void()> Bind(Hook hook) {
    Engine::Ref<GameStateMachineUser> self(this);
    return [self, hook] {
      if (GameStateMachineUser* user = self.Get()) (user->*hook)();
    };
  }

  Engine::Ref<GameStateMachine> _boundMachine;
};

} // namespace Quarn::Core
