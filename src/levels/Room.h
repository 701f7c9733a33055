#pragma once
// Room: one room of a room level, holding enemies placed in advance and portals
// (EnemySpawnPoint) among its children. The squad walking in through its RoomEnter wakes it;
// it is finished when all its enemies are dead after the wave's spawning time, or at once when
// every portal is destroyed. A finished room wins the level (CoreSettings::FinishOnRoomFinish,
// or its own `_winOnFinish`) or hands the squad a key.
//
// Creation (Awake): takes the RoomEnter on its object and listens to OnRoomEnter (StartWaves);
// collects the EnemySpawnPoints and EnemyComponents among its active children, listening to each
// enemy's Died (KillEnemy, each counted in `spawnedEnemies`) and each point's OnDie
// (DestroySpawnPoint); hides the first Field among its children for good.
// Set-up errors, one line each naming the room and the field, nothing crashes:
//   roomEnter        no RoomEnter on the object: the room is never entered
//   enemySpawnPoint  neither portals nor placed enemies among its children: it never finishes
//   debugWaves       empty: entering draws no wave and nothing spawns
//   currentWave      (at entry) a drawn wave naming no enemy while there are portals: no spawning
//
// StartWaves(key holder), in this order: `currentWave` drawn from `debugWaves` (the random-element
// pick, the first and last entries half as likely); the key holder kept; with a portal left, the
// spawning routine starts; every enemy of the room targets the squad's first member; the scene's
// room bar (_roomBar()) shows this room.
// Spawning routine: `timer` = now + the wave's duration; then each frame while now < `timer` and a
// portal is left, SpawnEnemy: once now >= `lastEnemyTimer`, a portal and an enemy kind are drawn
// (random-element pick), the enemy is made at the portal with no rotation and thrown out of it,
// joins `enemies` (counted, KillEnemy heard), targets the first member, runs at
// baseSpeedMultiplier ^ min(enemyMaxSpeedLevel, passed levels) with health x 1, and
// `lastEnemyTimer` = now + the wave's delaySpawn.
// While the level is held (GameStateMachine::LevelHeld) the routine spawns nothing and its
// `timer` and `lastEnemyTimer` move on by the frame's time, so a menu or a pause costs no wave.
// KillEnemy(enemy): it leaves `enemies`; the room finishes when none is left and now >= `timer`
// (0 before entry), so an empty room still spawning waits for a later death.
// DestroySpawnPoint(point): it leaves the list; with none left the room finishes at once, with
// enemies still alive.
// FinishRoom, once, in this order: `isFinished`, OnFinishRoom(room); `timer` = now - 1 (the
// spawning stops); the ammunition store forgets its last used projectile; with the setting or
// `_winOnFinish` on, the won state is pushed and nothing else happens; otherwise the kept key
// holder gets a key, or, when the room was entered without one, every key holder of the scene.
//
// `_winOnFinish` (ours; default false): lets one room of a level win it, like the global setting,
// while the others hand out keys. `_finishFeedback` (ours; may be absent) plays at the room when
// it is finished.
// Times are game time (scaled seconds). Events fire inside the call that caused them (a contact,
// a hit, an Update). Frame-loop thread only.

#include "levels/EnemySpawnPoint.h"
#include "levels/RoomEnter.h"
#include "levels/RoomProgress.h"

#include "core/Wave.h"
#include "enemies/EnemyComponent.h"
#include "fields/Field.h"
#include "squad/KeyHolder.h"

#include "core/SmartScript.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <vector>

class Room : public Quarn::Core::SmartScript, public RoomProgress {
public:
  // Edited and looked-up fields, in their data order.
  std::vector<WaveRef> debugWaves;
  Engine::Ref<RoomEnter> roomEnter;
  std::vector<Engine::Ref<EnemyComponent>> enemies;
  std::vector<Engine::Ref<EnemySpawnPoint>> enemySpawnPoint;
  Engine::Event<Room&> OnFinishRoom;
  WaveRef currentWave;
  Engine::Ref<Field> currentField;
  Engine::Ref<KeyHolder> keyHolder;
  float lastEnemyTimer = 0;
  float timer = 0;
  bool isFinished = false;
  int spawnedEnemies = 0;
  bool _winOnFinish = false;
  Engine::Ref<Quarn::FeedbackPlayer> _finishFeedback;

  float SpawnedEnemies() const override { return static_cast<float>(spawnedEnemies); }
  float EnemiesCount() const override { return static_cast<float>(enemies.size()); }
  bool IsFinished() const { return isFinished; }

  void StartWaves(KeyHolder* holder);
  void FinishRoom();
  void KillEnemy(EnemyComponent& enemy);
  void DestroySpawnPoint(EnemySpawnPoint& point);

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  // A level of rooms must have a way to be won: the check of levels/FinishConditions.h.
  void Start() override;

private:
  Engine::Routine SpawningRoutine();
  void SpawnEnemy();
  void Listen(EnemyComponent& enemy);
  void Report(const char* field, const std::string& problem) const;
};
