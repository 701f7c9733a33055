/*
 * Collects the enemies beneath this object once, then crosses them off through their death events
 * and starts the delayed win when the last one goes. Enemies that become children later are not
 * tracked.
 */
#include "levels/FinishOnKillAllEnemies.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameState.h"
#include "enemies/EnemyComponent.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

void FinishOnKillAllEnemies::Start() {
  enemies.clear();
  for (EnemyComponent* enemy : GetComponentsInChildren<EnemyComponent>()) {
    enemies.emplace_back(enemy);
    enemy->Died.Subscribe(*this, [this](EnemyComponent& dead) { Remove(dead); });
  }
  if (enemies.empty())
    Engine::Log::Error(
        "FinishOnKillAllEnemies on '" + GetGameObject().Name() +
        "': enemies: expected at least one EnemyComponent among its children, found none; it never wins");
}

void FinishOnKillAllEnemies::Remove(EnemyComponent& enemy) {
  const auto found = std::find_if(enemies.begin(), enemies.end(),
                                  [&](const Engine::Ref<EnemyComponent>& kept) { return kept.Get() == &enemy; });
  // A death that is no longer listed stops here; otherwise it would find the list empty and start
  // a second win routine.
  if (found == enemies.end()) return;
  enemies.erase(found);
  if (enemies.empty()) StartRoutine(WinLater());
}

Engine::Routine FinishOnKillAllEnemies::WinLater() {
  // The state machine is looked up after the wait, so none is held across it.
  co_await Engine::WaitRealSeconds{kWinDelay};
  if (Quarn::Core::GameStateMachine* machine = Quarn::Core::CommonGameplayFacade::_stateMachine())
    machine->Push<Quarn::Core::WinState>(true);
}
