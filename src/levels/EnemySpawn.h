#pragma once
// EnemySpawn: the open level's enemy spawner. It runs an endless series of randomly drawn waves
// (core/Wave.h), brings their enemies in from just outside the screen onto the ground, keeps the
// number of its living enemies under a cap that grows with the player's progress, and makes
// enemies faster and tougher the more levels have been passed. One per open level.
//
// Creation (Awake), in this order: becomes the facade's spawner (_enemySpawn()) and takes the
// main camera as `currentCamera`; GameplaySettings::firstWave becomes the current wave (SetWave);
// the won and the lost state set `isStopped` for good; `maxOnField` = `maxEnemiesOnField` + the
// saved count of passed levels (_db()->PassedLevels); `availableWaves` = every wave of
// GameplaySettings::allWaves, in order, whose minLevel is at most that count.
//
// Every frame (Update), nothing while stopped or while the state machine's last state is the
// paused state. Otherwise: the wave and level timers grow by the frame's scaled time; once the
// wave timer reaches the wave's duration it restarts from 0 and a wave drawn uniformly from
// `availableWaves` becomes current (the same one may come again); when `currentAmount` has
// reached `maxOnField` nothing more happens; when the game time (Engine::Time::Now) has reached
// `timer`, SpawnEnemy runs with an enemy kind drawn uniformly from the wave, and `timer` = now +
// `delayBetweenSpawn`, whether an enemy appeared or not.
//
// SpawnEnemy(template): picks a viewport point just off screen (OffScreenPoint), casts the main
// camera's ray through it from `currentCamera`'s position, and on the first hit of
// GameplaySettings::GroundLayer creates the enemy there with no rotation; no hit: nothing. The
// enemy's Died is subscribed to EnemyDied; its speed multiplier is baseSpeedMultiplier ^
// min(enemyMaxSpeedLevel, passed levels), its health multiplier baseSpeedMultiplier ^ passed
// levels (EnemyComponent::SetSpeed / SetHealth); `currentAmount` grows by 1. Spawned enemies get
// no target: they find the squad themselves.
//
// Bad data is one error line naming the file or object and the field, and the level goes on:
//   a wave without enemies ("<wave file>: enemies: expected ...") is reported once when the
//     spawner is created (firstWave and allWaves) and spawns nothing while it runs;
//   no firstWave: the first frame draws from availableWaves at once;
//   availableWaves empty when a wave ends: reported once, the current wave goes on;
//   baseSpeedMultiplier not above 0: reported once, enemies keep their own speed and health;
//   an enemy kind without an EnemyComponent (reported when the spawner is created for the
//     settings' waves), or whose scaled health would drop below 1 point: reported once per kind,
//     that kind is not spawned (the attempt still waits its delay).
//   No settings at all (their file did not load): no wave, enemies keep their own speed and health.
// Frame-loop thread only.

#include "core/Unit.h"
#include "core/Wave.h"
#include "levels/LevelSO.h"

#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

class EnemyComponent;

class EnemySpawn : public Quarn::Core::Unit {
public:
  // A viewport point just off screen: the edge draw (-1, 0 or 1: -1 gives -0.1, 0 and 1 give
  // 1.1), the side draw (0..99: 51 or more puts the edge on x, else on y) and the along draw
  // (0..99, divided by 100, the other coordinate).
  static glm::vec2 OffScreenPoint(int edgeDraw, int sideDraw, int alongDraw);
  // The same from three uniform draws of the game's seeded generator.
  static glm::vec2 DrawOffScreenPoint();
  // The cap and the multipliers for a passed-level count (Update and SpawnEnemy use these).
  static int MaxOnField(int maxEnemiesOnField, int passedLevels) { return maxEnemiesOnField + passedLevels; }
  static float SpeedMultiplier(float base, float maxSpeedLevel, int passedLevels);
  static float HealthMultiplier(float base, int passedLevels);

  // Makes `wave` current and logs "EnemySpawn: wave <asset path>".
  void SetWave(const WaveRef& wave);
  // One spawn attempt: the enemy made, or null (no camera, no ground hit, a bad kind).
  EnemyComponent* SpawnEnemy(const Wave::Template& enemy);
  void EnemyDied(EnemyComponent& enemy);

  const LevelRef& Level() const { return debugLevel; }
  float LevelTimer() const { return currentLevelTimer; }
  const WaveRef& CurrentWave() const { return currentWave; }
  const std::vector<WaveRef>& AvailableWaves() const { return availableWaves; }
  int CurrentAmount() const { return currentAmount; }
  int MaxOnFieldNow() const { return maxOnField; }
  bool IsStopped() const { return isStopped; }

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  // A level spawning enemies must have a way to be won: the check of levels/FinishConditions.h.
  void Start() override;
  void Update() override;

  // Edited and running fields, in their data order.
  int maxEnemiesOnField = 0;
  float delayBetweenSpawn = 0.4f;
  LevelRef debugLevel;      // returned by Level(); not used by the spawner
  int currentWaveIndex = 0; // not read
  int currentAmount = 0;
  float currentWaveTimer = 0;
  float currentLevelTimer = 0;
  float timer = 0;

private:
  // One line per wave of the settings that has no enemy or names a template that is no enemy.
  void ReportBadWaves();
  void ReportNotAnEnemy(const WaveRef& wave, const Wave::Template& enemy);
  void NextWave();
  // Once per key: false when `key` was reported before.
  bool FirstReport(const std::string& key);

  WaveRef currentWave;
  std::vector<WaveRef> availableWaves;
  Engine::Ref<Engine::Camera> currentCamera;
  bool isStopped = false;
  int maxOnField = 0;
  int _passedLevels = 0;
  float _speedMultiplier = 1;
  float _healthMultiplier = 1;
  std::set<std::string> _reported;
};

namespace Quarn::Core::CommonGameplayFacade {
// The scene's spawner: the one created last, else the scene's first, or null.
EnemySpawn* _enemySpawn();
} // namespace Quarn::Core::CommonGameplayFacade
