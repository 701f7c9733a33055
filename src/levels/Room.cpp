/*
 * Runs one room from entry to finish. Awake gathers the portals and placed enemies among the
 * children and subscribes to their deaths. Entering the room calls StartWaves, which draws a wave
 * and starts the spawning routine; that routine calls SpawnEnemy each frame until `timer` passes
 * or no portal is left. Deaths shrink the two lists, and either the last enemy's death after the
 * wave's time or the last portal's death leads to FinishRoom. `timer` is shared: the routine reads
 * it as the wave's end, KillEnemy as the earliest time to finish, and FinishRoom moves it into the
 * past.
 */
#include "levels/Room.h"

#include "levels/FinishConditions.h"
#include "levels/RoomBar.h"

#include "ammo/Storage.h"
#include "core/CommonGameplayFacade.h"
#include "persistence/GameProgressionDatabase.h"
#include "squad/SquadComponent.h"
#include "utilities/EnumerableSugar.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>

namespace Facade = Quarn::Core::CommonGameplayFacade;
using Quarn::Utilities::EnumerableSugar;

namespace {

SquadMember* FirstMember() {
  const SquadComponent* squad = Facade::_squad();
  return squad ? squad->FirstSquadMember() : nullptr;
}

// Returns the base raised to the passed-level count, capped at enemyMaxSpeedLevel: base 1.1, cap 5
// and 8 passed levels give 1.1^5, about 1.61. Without settings the factor is 1; without a database
// the count is 0, which also gives 1.
float SpawnSpeedMultiplier() {
  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  if (!settings) return 1;
  Quarn::Databases::GameProgressionDatabase* db = Facade::_db();
  const float passed = db ? static_cast<float>(db->PassedLevels.Value()) : 0.0f;
  return std::pow(settings->baseSpeedMultiplier, std::min(settings->enemyMaxSpeedLevel, passed));
}

// Drops expired references along with the item, so that an empty list means nothing living is left
// in it.
template <typename T> void Forget(std::vector<Engine::Ref<T>>& list, const T& item) {
  std::erase_if(list, [&item](const Engine::Ref<T>& ref) { return !ref.Get() || ref.Get() == &item; });
}

} // namespace

void Room::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("debugWaves", debugWaves);
  v.Field("roomEnter", roomEnter);
  v.Field("enemies", enemies);
  v.Field("enemySpawnPoint", enemySpawnPoint);
  v.Field("currentWave", currentWave);
  v.Field("currentField", currentField);
  v.Field("keyHolder", keyHolder);
  v.Field("lastEnemyTimer", lastEnemyTimer);
  v.Field("timer", timer);
  v.Field("isFinished", isFinished);
  v.Field("spawnedEnemies", spawnedEnemies);
  v.Field("_winOnFinish", _winOnFinish);
  v.Field("_finishFeedback", _finishFeedback);
}

void Room::Report(const char* field, const std::string& problem) const {
  Engine::Log::Error(ClassName() + " on '" + Name() + "': " + field + ": " + problem);
}

void Room::Awake() {
  if (!roomEnter) roomEnter = Engine::Ref<RoomEnter>(Get<RoomEnter>());
  if (RoomEnter* entrance = roomEnter.Get())
    entrance->OnRoomEnter.Subscribe(*this, [this](KeyHolder* holder) { StartWaves(holder); });
  else
    Report("roomEnter", "expected a RoomEnter on the object, found none; the room is never entered");

  // Both lists are rebuilt from the children, replacing whatever the data held, so that each entry
  // also has its death subscription.
  enemySpawnPoint.clear();
  for (EnemySpawnPoint* point : ChildrenGets<EnemySpawnPoint>()) {
    enemySpawnPoint.emplace_back(point);
    point->OnDie.Subscribe(*this, [this](EnemySpawnPoint& dead) { DestroySpawnPoint(dead); });
  }
  enemies.clear();
  for (EnemyComponent* enemy : ChildrenGets<EnemyComponent>()) Listen(*enemy);
  if (enemySpawnPoint.empty() && enemies.empty())
    Report("enemySpawnPoint", "expected portals (EnemySpawnPoint) or placed enemies among its children, found "
                              "neither; the room never finishes");
  if (debugWaves.empty()) Report("debugWaves", "expected at least one wave, found none; nothing spawns");

  if (!currentField) currentField = Engine::Ref<Field>(ChildrenGet<Field>());
  if (Field* field = currentField.Get()) field->GetGameObject().SetActive(false);
}

void Room::Start() { CheckFinishCondition(GetScene()); }

// Placed and spawned enemies both join here; an enemy that skipped this would not hold the room
// open, and its death would go unnoticed.
void Room::Listen(EnemyComponent& enemy) {
  enemies.emplace_back(&enemy);
  enemy.Died.Subscribe(*this, [this](EnemyComponent& dead) { KillEnemy(dead); });
  ++spawnedEnemies;
}

void Room::StartWaves(KeyHolder* holder) {
  // With no debugWaves, a currentWave set in the data stays in use.
  if (!debugWaves.empty()) currentWave = EnumerableSugar::GetRandomElement(debugWaves);
  keyHolder = Engine::Ref<KeyHolder>(holder);
  if (!enemySpawnPoint.empty() && currentWave) {
    if (currentWave->Enemies().empty())
      Report("currentWave", "'" + currentWave.Path() +
                                "': enemies: expected at least one enemy template, found none; "
                                "the portals spawn nothing");
    else
      StartRoutine(SpawningRoutine());
  }
  SquadMember* first = FirstMember();
  for (const Engine::Ref<EnemyComponent>& ref : enemies)
    if (EnemyComponent* enemy = ref.Get()) enemy->SetTarget(first);
  if (RoomBar* bar = Facade::_roomBar()) bar->SetRoom(this);
}

Engine::Routine Room::SpawningRoutine() {
  // Entering at 100 s with a 30 s wave sets the end to 130; a 5 s hold on the way moves it to 135.
  timer = static_cast<float>(Engine::Time::Now()) + currentWave->Duration();
  while (Engine::Time::Now() < timer && !enemySpawnPoint.empty()) {
    if (Quarn::Core::GameStateMachine::LevelHeld()) {
      // A held stretch does not count against the wave: its end and the next spawn move with it.
      timer += Engine::Time::DeltaTime();
      lastEnemyTimer += Engine::Time::DeltaTime();
    } else {
      SpawnEnemy();
    }
    co_await Engine::NextFrame{};
  }
}

void Room::SpawnEnemy() {
  const double now = Engine::Time::Now();
  // Despite its name, lastEnemyTimer holds the earliest time of the next spawn: a spawn at 12 s
  // with a 0.5 s delay sets it to 12.5.
  if (now < lastEnemyTimer) return;
  // Expired portals must go before the draw, because the drawn reference is dereferenced without a
  // null check.
  std::erase_if(enemySpawnPoint, [](const Engine::Ref<EnemySpawnPoint>& ref) { return !ref.Get(); });
  if (enemySpawnPoint.empty()) return;
  EnemySpawnPoint& point = *EnumerableSugar::GetRandomElement(enemySpawnPoint).Get();
  const Wave::Template& kind = EnumerableSugar::GetRandomElement(currentWave->Enemies());
  // Set before the enemy is created, so a failed attempt also waits the full delay instead of
  // retrying, and reporting, every frame.
  lastEnemyTimer = static_cast<float>(now) + currentWave->DelaySpawn();
  const Engine::ObjectTemplate* source = kind.Get();
  Engine::GameObject* made =
      source ? Engine::Instantiate(*source, point.GetTransform().Position(), glm::quat(1, 0, 0, 0)) : nullptr;
  if (!made) return;
  auto* enemy = made->GetComponent<EnemyComponent>();
  if (!enemy) {
    Report("currentWave", "'" + currentWave.Path() + "': enemies: '" + kind.Path() +
                              "': expected an EnemyComponent on its object, found none");
    Engine::Destroy(*made);
    return;
  }
  point.SpawnEnemy(*enemy);
  Listen(*enemy);
  enemy->SetTarget(FirstMember());
  enemy->SetSpeed(SpawnSpeedMultiplier());
  // Only speed grows with passed levels here; the health multiplier stays at 1.
  enemy->SetHealth(1);
}

void Room::KillEnemy(EnemyComponent& enemy) {
  Forget(enemies, enemy);
  // Clearing the enemies while the wave still has time left does not finish the room, since
  // portals may send more.
  if (enemies.empty() && Engine::Time::Now() >= timer) FinishRoom();
}

void Room::DestroySpawnPoint(EnemySpawnPoint& point) {
  Forget(enemySpawnPoint, point);
  // Losing the last portal finishes the room at once, even with enemies still alive or wave time
  // left.
  if (enemySpawnPoint.empty()) FinishRoom();
}

void Room::FinishRoom() {
  // The flag is set before OnFinishRoom fires, so a listener that causes another death cannot
  // finish the room twice.
  if (isFinished) return;
  isFinished = true;
  OnFinishRoom.Invoke(*this);
  if (Quarn::FeedbackPlayer* feedback = _finishFeedback.Get()) feedback->Play(&GetTransform());
  // One second in the past makes the spawning loop's time test fail when it next resumes.
  timer = static_cast<float>(Engine::Time::Now()) - 1.0f;
  if (Storage* store = Facade::_storage()) store->ClearLastProjectile();
  const Quarn::Core::CoreSettings* core = Facade::_coreData();
  if (_winOnFinish || (core && core->FinishOnRoomFinish)) {
    if (Quarn::Core::GameStateMachine* machine = Facade::_stateMachine()) machine->Push<Quarn::Core::WinState>();
    // A winning room hands out no key.
    return;
  }
  if (KeyHolder* holder = keyHolder.Get()) {
    holder->GetKey();
    return;
  }
  // With no living holder from the entry, each KeyHolder found gets a key.
  for (KeyHolder* holder : Finds<KeyHolder>()) holder->GetKey();
}
