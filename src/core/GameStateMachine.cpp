/*
 * Records each accepted state and then calls the callbacks registered for its exact class. Start
 * feeds the first state through the same Push as everything else; LevelHeld and PlaySeconds only
 * read what Push left behind. The optimized switch is looked up on each use and decides both how a
 * callback's exception travels and whether subscriptions can be removed.
 */
#include "core/GameStateMachine.h"

#include "core/CommonGameplayFacade.h"
#include "core/CoreSettings.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <cassert>

namespace Quarn::Core {

void GameStateMachine::VisitFields(Engine::FieldVisitor& v) { v.Field("_startState", _startState); }

void GameStateMachine::Start() {
  switch (_startState) {
  case CommonGameState::Menu:
    Push(std::make_shared<PauseState>());
    break;
  case CommonGameState::Running:
    Push(std::make_shared<RunningState>());
    break;
  case CommonGameState::None:
    break;
  }
}

// Adds the still open stretch to the finished ones: with runs from 10 to 25 and again since 40, a
// call at 42 gives 15 + 2 = 17.
double GameStateMachine::PlaySeconds() const {
  return _playedBefore + (_runningSince >= 0 ? Engine::Time::Now() - _runningSince : 0.0);
}

bool GameStateMachine::LevelHeld() {
  const GameStateMachine* machine = CommonGameplayFacade::_stateMachine();
  return machine && machine->IsHeld();
}

bool GameStateMachine::OptimizedMode() { return CoreSettings::OrDefaults().stateMachineOptimizedMode; }

bool GameStateMachine::IsStatePossible(const GameState& newState) const {
  if (!_last) return true;
  const GameState& last = *_last;
  if (!newState.CanRepeat() && typeid(newState) == typeid(last)) return false;
  // Stands after the repeat test but before the win and loss rules, so even a repeatable state
  // such as CustomStateC is refused here.
  if (last.Is<SceneLoading>()) return false;
  if (last.Is<LoseState>() && newState.Is<WinState>()) return false;
  if (last.Is<WinState>() && newState.Is<LoseState>()) return false;
  return true;
}

void GameStateMachine::Push(std::shared_ptr<GameState> newState, bool safely) {
  assert(newState && "GameStateMachine::Push: pass a state instance (or use Push<TState>())");
  if (!IsStatePossible(*newState)) {
    if (!safely) Engine::Log::Error(newState->ToString() + " can't go after " + _last->ToString());
    return;
  }
  // Taken from the argument, not from _last, because a push made inside Action or a callback
  // replaces _last before this push notifies.
  const std::type_index type(typeid(*newState));
  const double now = Engine::Time::Now();
  // Closes the open stretch before a new one may begin; -1 marks the clock as stopped, so no
  // stretch is counted twice.
  if (_runningSince >= 0) {
    _playedBefore += now - _runningSince;
    _runningSince = -1;
  }
  if (newState->Is<RunningState>()) _runningSince = now;
  // All three records are written before Action and the callbacks run, so a nested push is judged
  // against this state.
  _happenedStates[type] = newState;
  _states.push_back(newState);
  _last = newState;
  newState->Action();
  NotifySubscribers(type);
}

void GameStateMachine::NotifySubscribers(std::type_index t) {
  auto found = _subscribersMap.find(t);
  if (found == _subscribersMap.end()) return;
  // unordered_map keeps the list's address while callbacks subscribe to other classes.
  std::vector<Subscriber>& list = found->second;
  const bool optimized = OptimizedMode();
  for (std::size_t i = 0; i < list.size();) {
    Subscriber& entry = list[i];
    if (!entry.action) {
      // The next entry slides into position i, so the index stays put.
      if (optimized) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      ++i;
      continue;
    }
    // WasSet separates an owner that died from one never given; without it, subscriptions made
    // with no owner would be skipped too.
    const bool ownerGone = entry.owner.WasSet() && !entry.owner.IsAlive();
    // The callback is held by its own handle: a callback that subscribes more (and so moves the
    // list's storage) keeps running on valid memory.
    const auto action = entry.action;
    ++i;
    if (ownerGone) continue;
    if (optimized) {
      (*action)();
    } else {
      try {
        (*action)();
      } catch (...) {
        // One subscriber's failure must not stop the others; this mode drops it without a word.
      }
    }
  }
}

void GameStateMachine::Subscribe(std::type_index type, const std::shared_ptr<const std::function<void()>>& action,
                                 Engine::GameObject* owner) {
  _subscribersMap[type].push_back(Subscriber{owner ? Engine::Ref<Engine::GameObject>(owner) : nullptr, action});
}

void GameStateMachine::RemoveSubscriber(Engine::GameObject* removingOwner) {
  if (!OptimizedMode()) return;
  Engine::Log::Info("Remove: " + (removingOwner ? removingOwner->Name() : std::string("null")));
  if (!removingOwner || !removingOwner->IsAlive()) return;
  const Engine::Ref<Engine::GameObject> owner(removingOwner);
  for (auto& [type, list] : _subscribersMap) {
    for (std::size_t i = 0; i < list.size();) {
      // Entries without an owner are kept.
      if (list[i].owner.WasSet() && list[i].owner == owner)
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      else
        ++i;
    }
  }
}

} // namespace Quarn::Core
