#pragma once
// GameStateMachine: the coarse states of a level (menu, running, won, lost, leaving the scene)
// and the subscribers called each time a state is entered. One per level scene, reached through
// CommonGameplayFacade::_stateMachine() (created at run time when the scene lacks one).
//
// Rules of succession (only Last is consulted): the first push is always accepted; a state that
// cannot repeat is refused right after one of its own class; nothing follows SceneLoading; a win
// never follows a loss and a loss never follows a win. A refused push logs
// "{new} can't go after {last}" unless pushed `safely`, and changes nothing.
//
// Notification walks the list of the entered state's exact class by index, re-reading its length
// at each step, so callbacks subscribed during the walk run in the same walk; a callback may push
// again (the inner push completes first). With CoreSettings::stateMachineOptimizedMode off (the
// default) an exception from one callback is dropped silently and the walk goes on; with it on,
// the exception leaves Push and reaches the pusher, and RemoveSubscriber really removes.
//
// Safety: a subscription with an owner object is skipped once that object is destroyed; the hooks
// bound by GameStateMachineUser hold a weak handle to their component. A subscription made with no
// owner is called as long as the machine lives: its callback must be safe on its own.
// Held and play time: the level is held while the last state entered is anything but RunningState
// (the start menu's PauseState, a pause, a win or a loss with its window, leaving the scene).
// Enemies, spawners, rooms and hazards act only while the level is not held, so nothing hostile
// happens behind a menu. PlaySeconds is the level's clock: game seconds spent in RunningState,
// from the first run (the start menu's continue) on, not counting held stretches.
// Frame-loop thread only.

#include "core/GameState.h"
#include "core/ILazy.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Quarn::Core {

struct Subscriber {
  Engine::Ref<Engine::GameObject> owner;               // empty when subscribed without an owner
  std::shared_ptr<const std::function<void()>> action; // null: an entry without a callback
};

template <typename T>
concept GameStateClass = std::is_base_of_v<GameState, T>;

class GameStateMachine : public Engine::Component, public ILazy {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  // Pushes the start state: Menu -> a new PauseState, Running -> a new RunningState, None -> nothing.
  void Start() override;

  void Push(std::shared_ptr<GameState> newState, bool safely = false);
  // Reuses the instance pushed last for TState, or makes the first one.
  template <GameStateClass TState> void Push(bool safely = false);

  // Appends a subscription to each listed class, in order. No duplicate test.
  template <GameStateClass... TStates>
  requires(sizeof...(TStates) >= 1 && sizeof...(TStates) <= 3) void On(std::function<void()> action,
                                                                       Engine::GameObject* owner = nullptr);

  // Optimized mode only: logs "Remove: {owner}" and removes every subscription of that owner.
  void RemoveSubscriber(Engine::GameObject* removingOwner);

  template <GameStateClass TState> bool Was() const { return _happenedStates.count(typeid(TState)) > 0; }
  template <GameStateClass A, GameStateClass B> bool WasAny() const { return Was<A>() || Was<B>(); }
  template <GameStateClass TState> int Count() const;
  template <GameStateClass TState> std::shared_ptr<TState> GetLastOfType() const;

  // The most recently entered state, or null before the first push.
  const GameState* Last() const { return _last.get(); }
  bool IsEmpty() const { return _states.empty(); }
  bool IsGameFinished() const { return WasAny<WinState, LoseState>(); }
  bool WasWin() const { return Was<WinState>(); }
  bool WasLose() const { return Was<LoseState>(); }
  std::span<const std::shared_ptr<GameState>> StatesForEditor() const { return _states; }

  // Last state entered is not RunningState (null before the first push: not held).
  bool IsHeld() const { return _last && !_last->Is<RunningState>(); }
  // Game seconds spent running so far (0 before the first RunningState).
  double PlaySeconds() const;
  // The scene's machine (through CommonGameplayFacade) holds the level; false without a machine
  // or before its first push, so scenes that never push run as they are.
  static bool LevelHeld();

  CommonGameState StartState() const { return _startState; }
  void SetStartState(CommonGameState state) { _startState = state; }

  // CoreSettings::stateMachineOptimizedMode (false without a CoreSettings asset).
  static bool OptimizedMode();

  // Internal steps of Push, public for tests and tools.
  bool IsStatePossible(const GameState& newState) const;
  void NotifySubscribers(std::type_index t);

private:
  void Subscribe(std::type_index type, const std::shared_ptr<const std::function<void()>>& action,
                 Engine::GameObject* owner);

  CommonGameState _startState = CommonGameState::None;
  std::shared_ptr<GameState> _last;
  std::vector<std::shared_ptr<GameState>> _states;
  std::unordered_map<std::type_index, std::vector<Subscriber>> _subscribersMap;
  std::unordered_map<std::type_index, std::shared_ptr<GameState>> _happenedStates;
  double _playedBefore = 0;  // play seconds of the running stretches that have ended
  double _runningSince = -1; // game time the current running stretch began; -1: not running
};

template <GameStateClass TState> void GameStateMachine::Push(bool safely) {
  std::shared_ptr<GameState> instance;
  if (auto found = _happenedStates.find(typeid(TState)); found != _happenedStates.end()) instance = found->second;
  if (!instance) instance = std::make_shared<TState>();
  Push(std::move(instance), safely);
}

template <GameStateClass... TStates>
requires(sizeof...(TStates) >= 1 && sizeof...(TStates) <= 3) void GameStateMachine::On(std::function<void()> action,
                                                                                       Engine::GameObject* owner) {
  auto shared = action ? std::make_shared<const std::function<void()>>(std::move(action)) : nullptr;
  (Subscribe(typeid(TStates), shared, owner), ...);
}

template <GameStateClass TState> int GameStateMachine::Count() const {
  int count = 0;
  for (const auto& state : _states)
    if (typeid(*state) == typeid(TState)) ++count;
  return count;
}

template <GameStateClass TState> std::shared_ptr<TState> GameStateMachine::GetLastOfType() const {
  auto found = _happenedStates.find(typeid(TState));
  if (found == _happenedStates.end()) return nullptr;
  return std::static_pointer_cast<TState>(found->second);
}

} // namespace Quarn::Core
