#include "levels/LevelsTypes.h"

#include "levels/DestroyOnPostgame.h"
#include "levels/EnemySpawn.h"
#include "levels/Finish.h"
#include "levels/FinishCamera.h"
#include "levels/FinishConditions.h"
#include "levels/FinishFinalBoss.h"
#include "levels/FinishHelicopter.h"
#include "levels/FinishOnKillAllEnemies.h"
#include "levels/LevelEffects.h"
#include "levels/LevelTestingComponents.h"
#include "levels/PlayerTimeFinishBar.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterLevelsTypes() {
  using Engine::ComponentRegistry;
  // Waves.
  ComponentRegistry::Add<EnemySpawn>("EnemySpawn");
  ComponentRegistry::Add<FinishOnKillAllEnemies>("FinishOnKillAllEnemies");
  AddFinishCondition<FinishOnKillAllEnemies>("FinishOnKillAllEnemies");
  // Rooms, doors and keys.
  // Finish conditions and the ending.
  ComponentRegistry::Add<FinishFinalBoss>("FinishFinalBoss");
  ComponentRegistry::Add<Finish>("Finish");
  ComponentRegistry::Add<FinishHelicopter>("FinishHelicopter");
  ComponentRegistry::Add<FinishCamera>("FinishCamera");
  ComponentRegistry::Add<LevelEffects>("LevelEffects");
  ComponentRegistry::Add<DestroyOnPostgame>("DestroyOnPostgame");
  ComponentRegistry::Add<PlayerTimeFinishBar>("PlayerTimeFinishBar");
  ComponentRegistry::Add<Testing_PushWin>("Testing_PushWin");
  ComponentRegistry::Add<Testing_SubToWinAndDie>("Testing_SubToWinAndDie");
  AddFinishCondition<FinishFinalBoss>("FinishFinalBoss");
  AddFinishCondition<Finish>("Finish");
}
