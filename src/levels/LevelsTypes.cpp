#include "levels/LevelsTypes.h"

#include "levels/ArrowRoot.h"
#include "levels/Door.h"
#include "levels/EnemySpawnPoint.h"
#include "levels/Portal.h"
#include "levels/RefreshNavMesh.h"
#include "levels/Room.h"
#include "levels/RoomBar.h"
#include "levels/RoomEnter.h"
#include "levels/ScaleOnAppear.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterLevelsTypes() {
  using Engine::ComponentRegistry;
  // Waves.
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
  // Finish conditions and the ending.
}
