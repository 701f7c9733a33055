#include "levels/LevelsTypes.h"

#include "levels/EnemySpawn.h"
#include "levels/FinishOnKillAllEnemies.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterLevelsTypes() {
  using Engine::ComponentRegistry;
  // Waves.
  ComponentRegistry::Add<EnemySpawn>("EnemySpawn");
  ComponentRegistry::Add<FinishOnKillAllEnemies>("FinishOnKillAllEnemies");
  // Rooms, doors and keys.
  // Finish conditions and the ending.
}
