/*
 * Feeds two HUD labels from a per-label list of enemies, brought up to date before each text is
 * built. Kills come from the Died event, while the living are counted afresh from the list.
 */
#include "enemies/EnemyCountLabels.h"

#include "enemies/EnemyComponent.h"

#include "engine/scene/Scene.h"

#include <algorithm>

int SceneEnemies::Refresh(Engine::Component& owner) {
  std::erase_if(_enemies, [this](const Seen& seen) {
    if (seen.enemy.Get()) return false;
    // Dropping the address too lets a new enemy placed at the same address count as new.
    _seen.erase(seen.address);
    return true;
  });
  int fresh = 0;
  for (EnemyComponent* enemy : owner.GetScene().FindAll<EnemyComponent>()) {
    if (!_seen.insert(enemy).second) continue;
    _enemies.push_back({Engine::Ref<EnemyComponent>(enemy), enemy});
    enemy->Died.Subscribe(owner, [this](EnemyComponent&) { ++_kills; });
    ++fresh;
  }
  return fresh;
}

int SceneEnemies::Alive() const {
  return static_cast<int>(std::count_if(_enemies.begin(), _enemies.end(), [](const Seen& seen) {
    const EnemyComponent* enemy = seen.enemy.Get();
    // A killed enemy stays in the scene for kDeathRemoveDelay seconds, so existing is not enough
    // to count as alive.
    return enemy && !enemy->IsDead();
  }));
}

std::string KillCountLabel::GetText() {
  _enemies.Refresh(*this);
  return std::to_string(_enemies.Kills());
}

std::string EnemiesLeftLabel::GetText() {
  _enemies.Refresh(*this);
  return std::to_string(_enemies.Alive());
}
