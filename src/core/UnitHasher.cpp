/*
 * Holds a snapshot of the scene's enemies; ones created later are missing until Refresh or
 * SetEnemies replaces it.
 */
#include "core/UnitHasher.h"

#include "engine/scene/Scene.h"

namespace Quarn::Core {

std::vector<Enemy*> UnitHasher::Enemies() const {
  std::vector<Enemy*> live;
  // Destroyed enemies are skipped here, but their handles stay in the stored list.
  for (const auto& enemy : _enemies)
    if (Enemy* e = enemy.Get(); e && !e->IsDestroyPending()) live.push_back(e);
  return live;
}

void UnitHasher::SetEnemies(const std::vector<Enemy*>& enemies) { _enemies.assign(enemies.begin(), enemies.end()); }

void UnitHasher::Refresh() { SetEnemies(GetScene().FindAll<Enemy>()); }

} // namespace Quarn::Core
