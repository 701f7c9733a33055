/*
 * Keeps a register of living enemies and reports it together with the state of the squad, keys,
 * rooms and doors. Start registers the enemies already placed, and each LateUpdate scans for new
 * ones before writing, so both counts are current in that frame's report. Kills arrive between
 * scans through each enemy's Died event. The finish callback fixes the end time and writes at
 * once.
 */
#include "demos/LevelSandbox.h"

#include "core/GameStateMachine.h"
#include "enemies/EnemyComponent.h"
#include "levels/Door.h"
#include "levels/Room.h"
#include "squad/KeyHolder.h"
#include "squad/SquadComponent.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>

LevelTally* LevelTally::Of(const Engine::Scene& scene) { return scene.FindFirst<LevelTally>(); }

void LevelTally::Start() {
  _startedAt = Engine::Time::Now();
  // Enemies found here are tracked and their deaths count, but they don't raise the spawned count;
  // three placed and two spawned later give enemiesSpawned 2.
  LookForNewEnemies(false);
  Write();
}

void LevelTally::LookForNewEnemies(bool spawned) {
  // Forget the enemies that are gone: their addresses may be reused by new ones.
  std::erase_if(_enemies, [this](const SeenEnemy& seen) {
    if (seen.enemy.Get()) return false;
    // The reference is already empty at this point, so the address kept beside it is the only key
    // left for removing the enemy from the set.
    _seen.erase(seen.address);
    return true;
  });
  for (EnemyComponent* enemy : GetScene().FindAll<EnemyComponent>()) {
    // A failed insert means the enemy is already tracked. Going on would subscribe to it a second
    // time and count its death twice.
    if (!_seen.insert(enemy).second) continue;
    _enemies.push_back({Engine::Ref<EnemyComponent>(enemy), enemy});
    if (spawned) ++_spawned;
    enemy->Died.Subscribe(*this, [this](EnemyComponent&) { ++_killed; });
  }
}

void LevelTally::OnGameFinish() {
  // A negative value means the level hasn't ended, so only the first finish sets the time and
  // later calls keep it.
  if (_endSeconds < 0) _endSeconds = Engine::Time::Now() - _startedAt;
  Write();
}

void LevelTally::LateUpdate() {
  LookForNewEnemies(true);
  Write();
}

void LevelTally::Write() {
  // Times are rounded to hundredths, 12.346 becoming 12.35, while the -1 of an unfinished level is
  // passed on unchanged.
  Engine::RunReport::Set("endSeconds", _endSeconds < 0 ? -1.0 : std::round(_endSeconds * 100.0) / 100.0);
  Engine::RunReport::Set("enemiesSpawned", static_cast<double>(_spawned));
  Engine::RunReport::Set("enemiesKilled", static_cast<double>(_killed));
  // The squad as it stands (members alive, their health summed) and the level's clock.
  double members = 0, health = 0;
  if (SquadComponent* squad = GetScene().FindFirst<SquadComponent>())
    for (SquadMember* member : squad->Members()) {
      ++members;
      // A member without a health component still counts as a member and adds nothing to the sum.
      if (const Quarn::Gameplay::Health* points = member->health.Get()) health += points->CurrentPoints();
    }
  Engine::RunReport::Set("squadMembers", members);
  Engine::RunReport::Set("squadHealth", std::round(health * 100.0) / 100.0);
  // Without a state machine this key isn't written at all, whereas keysHeld below falls back to 0.
  if (const Quarn::Core::GameStateMachine* machine = GetScene().FindFirst<Quarn::Core::GameStateMachine>())
    Engine::RunReport::Set("playSeconds", std::round(machine->PlaySeconds() * 100.0) / 100.0);
  const KeyHolder* keys = GetScene().FindFirst<KeyHolder>();
  Engine::RunReport::Set("keysHeld", static_cast<double>(keys ? keys->Keys : 0));
  const auto rooms = GetScene().FindAll<Room>();
  const auto doors = GetScene().FindAll<Door>();
  Engine::RunReport::Set("roomsFinished",
                         static_cast<double>(std::count_if(rooms.begin(), rooms.end(),
                                                           [](const Room* room) { return room->isFinished; })));
  Engine::RunReport::Set("doorsOpened",
                         static_cast<double>(std::count_if(doors.begin(), doors.end(),
                                                           [](const Door* door) { return door->IsOpened(); })));
}

void RegisterLevelSandboxTypes() { Engine::ComponentRegistry::Add<LevelTally>("LevelTally"); }
