/*
 * Adds the level components to the registry by name and supplies four finders to the list that
 * CheckFinishCondition walks. Room runs that check in its Start, so this has to be called before a
 * scene with rooms starts, or a winnable level would be reported as having no finish condition.
 */
#include "levels/LevelsTypes.h"

#include "levels/ArrowRoot.h"
#include "levels/DestroyOnPostgame.h"
#include "levels/Door.h"
#include "levels/EnemySpawn.h"
#include "levels/EnemySpawnPoint.h"
#include "levels/Finish.h"
#include "levels/FinishCamera.h"
#include "levels/FinishConditions.h"
#include "levels/FinishFinalBoss.h"
#include "levels/FinishHelicopter.h"
#include "levels/FinishOnKillAllEnemies.h"
#include "levels/FinishRoom.h"
#include "levels/LevelEffects.h"
#include "levels/LevelTestingComponents.h"
#include "levels/PlayerTimeFinishBar.h"
#include "levels/Portal.h"
#include "levels/RefreshNavMesh.h"
#include "levels/Room.h"
#include "levels/RoomBar.h"
#include "levels/RoomEnter.h"
#include "levels/ScaleOnAppear.h"

#include "core/CoreSettings.h"

#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

void RegisterLevelsTypes() {
  using Engine::ComponentRegistry;
  // Waves.
  ComponentRegistry::Add<EnemySpawn>("EnemySpawn");
  ComponentRegistry::Add<FinishOnKillAllEnemies>("FinishOnKillAllEnemies");
  // This finder tests presence only: a component whose group turns out to have no enemies still
  // counts as a finish condition.
  AddFinishCondition<FinishOnKillAllEnemies>("FinishOnKillAllEnemies");
  // Rooms, doors and keys.
  ComponentRegistry::Add<Room>("Room");
  ComponentRegistry::Add<RoomEnter>("RoomEnter");
  ComponentRegistry::Add<EnemySpawnPoint>("EnemySpawnPoint");
  ComponentRegistry::Add<Portal>("Portal");
  ComponentRegistry::Add<Door>("Door");
  ComponentRegistry::Add<ArrowRoot>("ArrowRoot");
  ComponentRegistry::Add<RoomBar>("RoomBar");
  ComponentRegistry::Add<RefreshNavMesh>("RefreshNavMesh");
  ComponentRegistry::Add<ScaleOnAppear>("ScaleOnAppear");
  // A room wins when it has `_winOnFinish`, or every room does with the core setting on.
  AddFinishCondition("a room that wins", [](const Engine::Scene& scene) {
    const auto rooms = scene.FindAll<Room>();
    const Quarn::Core::CoreSettings* core = Quarn::Core::CoreSettings::Instance();
    // The setting counts only together with a room: in a scene without rooms nothing could finish,
    // so the answer must stay false.
    if (core && core->FinishOnRoomFinish && !rooms.empty()) return true;
    // With the setting off, one flagged room out of three is enough; with no rooms at all any_of
    // gives false.
    return std::any_of(rooms.begin(), rooms.end(), [](const Room* room) { return room->_winOnFinish; });
  });
  // Finish conditions and the ending.
  ComponentRegistry::Add<FinishFinalBoss>("FinishFinalBoss");
  // No finder goes with this one, because its handler does nothing and so cannot win a level.
  ComponentRegistry::Add<FinishRoom>("FinishRoom");
  ComponentRegistry::Add<Finish>("Finish");
  ComponentRegistry::Add<FinishHelicopter>("FinishHelicopter");
  ComponentRegistry::Add<FinishCamera>("FinishCamera");
  ComponentRegistry::Add<LevelEffects>("LevelEffects");
  ComponentRegistry::Add<DestroyOnPostgame>("DestroyOnPostgame");
  ComponentRegistry::Add<PlayerTimeFinishBar>("PlayerTimeFinishBar");
  // Also without a finder: a scene whose only way to win is this helper still fails the check.
  ComponentRegistry::Add<Testing_PushWin>("Testing_PushWin");
  ComponentRegistry::Add<Testing_SubToWinAndDie>("Testing_SubToWinAndDie");
  AddFinishCondition<FinishFinalBoss>("FinishFinalBoss");
  AddFinishCondition<Finish>("Finish");
}
