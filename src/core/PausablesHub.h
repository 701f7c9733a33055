#pragma once
// PausablesHub: the registry of PausablesMember components, one process-wide list kept across
// scenes. The hub only keeps the list; it does not pause or resume its members.
//
// When enabled it finds the state machine (FindLazy) and subscribes its clean-up step to the
// state class GameState itself, owned by its own object. The machine notifies exact classes only,
// so that subscription is never called: entries of destroyed members stay listed (as handles that
// read absent) until UpdateStep runs. Frame-loop thread only.

#include "core/GameStateMachine.h"
#include "core/ILazy.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Quarn::Core {

class PausablesMember;

class PausablesHub : public Engine::Component, public ILazy {
public:
  void OnEnable() override;

  void AddPausable(PausablesMember& newPausable);
  // Removes every entry whose member or member's object has been destroyed.
  void UpdateStep();

  static std::vector<Engine::Ref<PausablesMember>>& Pausables() { return _pausables; }
  GameStateMachine* SubscribedMachine() const { return _gameStateMachine.Get(); }

private:
  static inline std::vector<Engine::Ref<PausablesMember>> _pausables;
  Engine::Ref<GameStateMachine> _gameStateMachine;
};

} // namespace Quarn::Core
