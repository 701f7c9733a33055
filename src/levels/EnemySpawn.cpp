/*
 * Spawns enemies just outside the screen, wave after wave, until the level is won or lost. Awake
 * fixes what holds for the whole scene: the first wave, the waves the player's passed levels
 * unlock, the cap and the speed and health multipliers. Update then runs the wave clock and, when
 * the cap and the spawn delay allow, has SpawnEnemy place one enemy drawn from the current wave.
 * Spawning and the Died event share currentAmount, which the cap is checked against.
 */
#include "levels/EnemySpawn.h"

#include "levels/FinishConditions.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameState.h"
#include "core/GameStateMachine.h"
#include "core/GameplaySettings.h"
#include "enemies/EnemyComponent.h"
#include "utilities/UniformDraw.h"
#include "persistence/GameProgressionDatabase.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>

namespace Quarn::Core {
namespace {
FacadeSlot<EnemySpawn> spawner;
}

// Awake fills the same slot through RegisterSpawner; the scene search is the fallback for a caller
// that asks while the slot has nothing to give.
EnemySpawn* CommonGameplayFacade::_enemySpawn() {
  return spawner.GetOr([] { return SceneSearch<EnemySpawn>(); });
}

namespace {
void RegisterSpawner(EnemySpawn* spawn) { spawner.Set(spawn); }
} // namespace

} // namespace Quarn::Core

namespace Facade = Quarn::Core::CommonGameplayFacade;

namespace {

constexpr float kOffScreenLow = -0.1f;
constexpr float kOffScreenHigh = 1.1f;
constexpr int kSideThreshold = 51;
// Far enough for any camera of the game to reach the ground at the screen's edge.
constexpr float kGroundRayLength = 10000.0f;

std::string WaveName(const WaveRef& wave) { return wave.Path().empty() ? std::string("(none)") : wave.Path(); }

} // namespace

// One axis is put 0.1 beyond the viewport's 0 to 1 range and the other runs along that edge. Draws
// of -1, 60 and 25 give (-0.1, 0.25), left of the screen; with a side draw of 10 the same numbers
// give (0.25, -0.1), beyond its horizontal edge.
glm::vec2 EnemySpawn::OffScreenPoint(int edgeDraw, int sideDraw, int alongDraw) {
  const float edge = edgeDraw == -1 ? kOffScreenLow : kOffScreenHigh;
  const float along = static_cast<float>(alongDraw) / 100.0f;
  return sideDraw >= kSideThreshold ? glm::vec2(edge, along) : glm::vec2(along, edge);
}

glm::vec2 EnemySpawn::DrawOffScreenPoint() {
  const int edge = UniformDraw(-1, 2);
  const int side = UniformDraw(0, 100);
  const int along = UniformDraw(0, 100);
  return OffScreenPoint(edge, side, along);
}

float EnemySpawn::SpeedMultiplier(float base, float maxSpeedLevel, int passedLevels) {
  return std::pow(base, std::min(maxSpeedLevel, static_cast<float>(passedLevels)));
}

// Unlike speed this has no cap: a base of 1.1 after 15 levels gives about 4.18.
float EnemySpawn::HealthMultiplier(float base, int passedLevels) {
  return std::pow(base, static_cast<float>(passedLevels));
}

void EnemySpawn::VisitFields(Engine::FieldVisitor& v) {
  Unit::VisitFields(v);
  v.Field("maxEnemiesOnField", maxEnemiesOnField);
  if (maxEnemiesOnField < 0) v.Reject("maxEnemiesOnField", "a count of 0 or more");
  v.Field("delayBetweenSpawn", delayBetweenSpawn);
  if (delayBetweenSpawn < 0) v.Reject("delayBetweenSpawn", "seconds, 0 or more");
  v.Field("debugLevel", debugLevel);
  v.Field("currentWaveIndex", currentWaveIndex);
  v.Field("currentAmount", currentAmount);
  v.Field("currentWaveTimer", currentWaveTimer);
  v.Field("currentLevelTimer", currentLevelTimer);
  v.Field("timer", timer);
}

// True only the first time a key is seen, which keeps a fault met every frame to one log line.
// Callers prefix the path ("empty ", "kind ", "health ") so that different faults of one asset do
// not hide each other.
bool EnemySpawn::FirstReport(const std::string& key) { return _reported.insert(key).second; }

void EnemySpawn::Start() { CheckFinishCondition(GetScene()); }

void EnemySpawn::Awake() {
  Quarn::Core::RegisterSpawner(this);
  currentCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main(GetScene()));

  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  if (settings) {
    if (settings->firstWave.Get()) {
      // The first wave is taken as it stands; minLevel filters only the waves drawn later.
      SetWave(settings->firstWave);
    } else {
      Engine::Log::Error("GameplaySettings: firstWave: expected a wave asset, found " + WaveName(settings->firstWave) +
                         "; the spawner starts with a drawn wave");
    }
  }

  if (Quarn::Core::GameStateMachine* machine = Facade::_stateMachine()) {
    // The callback holds a Ref instead of `this`, so a spawner that is gone by the time the state
    // changes is skipped.
    const Engine::Ref<EnemySpawn> self(this);
    machine->On<Quarn::Core::WinState, Quarn::Core::LoseState>(
        [self] {
          if (EnemySpawn* spawn = self.Get()) spawn->isStopped = true;
        },
        &GetGameObject());
  }

  Quarn::Databases::GameProgressionDatabase* db = Facade::_db();
  _passedLevels = db ? std::max(0, static_cast<int>(db->PassedLevels.Value())) : 0;
  maxOnField = MaxOnField(maxEnemiesOnField, _passedLevels);

  availableWaves.clear();
  // Built once, so the level count read above decides the choice for the spawner's whole life. A
  // wave with minLevel 3 is in from 3 passed levels on.
  if (settings)
    for (const WaveRef& wave : settings->allWaves)
      if (const Wave* data = wave.Get(); data && data->minLevel <= _passedLevels) availableWaves.push_back(wave);

  // No settings (their file did not load): enemies keep their own speed and health.
  if (!settings) {
    _speedMultiplier = 1;
    _healthMultiplier = 1;
  } else if (const float base = settings->baseSpeedMultiplier; base > 0) {
    _speedMultiplier = SpeedMultiplier(base, settings->enemyMaxSpeedLevel, _passedLevels);
    _healthMultiplier = HealthMultiplier(base, _passedLevels);
  } else {
    Engine::Log::Error("GameplaySettings: baseSpeedMultiplier: expected a multiplier above 0, found " +
                       std::to_string(base) + "; spawned enemies keep their own speed and health");
  }
  ReportBadWaves();
}

// Goes through every listed wave, including those still locked by minLevel, so a data error shows
// at the start rather than levels later. Wave references that did not load are skipped here.
void EnemySpawn::ReportBadWaves() {
  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  if (!settings) return;
  std::vector<const WaveRef*> waves{&settings->firstWave};
  for (const WaveRef& wave : settings->allWaves) waves.push_back(&wave);
  for (const WaveRef* wave : waves) {
    const Wave* data = wave->Get();
    if (!data) continue;
    for (const Wave::Template& enemy : data->enemies) {
      const Engine::GameObject* root = enemy.Get() ? enemy.Get()->Root() : nullptr;
      if (!root || !root->GetComponent<EnemyComponent>()) ReportNotAnEnemy(*wave, enemy);
    }
    if (!data->enemies.empty() || !FirstReport("empty " + wave->Path())) continue;
    Engine::Log::Error(wave->Path() + ": enemies: expected at least one enemy template, found none; '" + Name() +
                       "' spawns nothing while this wave runs");
  }
}

void EnemySpawn::ReportNotAnEnemy(const WaveRef& wave, const Wave::Template& enemy) {
  // The key is the template's path without the wave, so a kind used in several waves is reported
  // once, under the first wave that meets it; SpawnEnemy's later call for it stays silent.
  if (!FirstReport("kind " + enemy.Path())) return;
  Engine::Log::Error(WaveName(wave) + ": enemies: expected enemy templates with an EnemyComponent, found " +
                     (enemy.Path().empty() ? std::string("an empty entry") : enemy.Path()) +
                     "; that kind is not spawned");
}

void EnemySpawn::SetWave(const WaveRef& wave) {
  currentWave = wave;
  Engine::Log::Info("EnemySpawn: wave " + WaveName(wave));
}

void EnemySpawn::NextWave() {
  // Leaves currentWave as it was. With no current wave either, Update comes back here each frame,
  // hence the single report.
  if (availableWaves.empty()) {
    if (FirstReport("no available waves"))
      Engine::Log::Error("EnemySpawn on '" + Name() +
                         "': availableWaves: expected at least one wave of GameplaySettings.allWaves with minLevel at "
                         "most " +
                         std::to_string(_passedLevels) + ", found none; the current wave " + WaveName(currentWave) +
                         " goes on");
    return;
  }
  // The running wave is not excluded from the draw, so it can follow itself.
  SetWave(availableWaves[static_cast<std::size_t>(UniformDraw(0, static_cast<int>(availableWaves.size())))]);
}

void EnemySpawn::Update() {
  if (isStopped) return;
  // Returning before the clocks advance means that time spent held counts towards neither the wave
  // nor the level.
  if (Quarn::Core::GameStateMachine::LevelHeld()) return;

  const float dt = Engine::Time::DeltaTime();
  currentWaveTimer += dt;
  currentLevelTimer += dt;

  const Wave* wave = currentWave.Get();
  // Comes before the cap check, so waves keep changing while the field is full. The timer restarts
  // from 0 and the excess is dropped: 30.02 s into a wave of 30 s, the next one starts at 0, not
  // 0.02.
  if (!wave || currentWaveTimer >= wave->duration) {
    currentWaveTimer = 0;
    NextWave();
    wave = currentWave.Get();
  }

  // A full field leaves `timer` alone, so once an enemy dies the next can appear at once if the
  // delay has already run out.
  if (currentAmount >= maxOnField) return;
  const double now = Engine::Time::Now();
  if (now < timer) return;
  if (wave && !wave->enemies.empty())
    SpawnEnemy(wave->enemies[static_cast<std::size_t>(UniformDraw(0, static_cast<int>(wave->enemies.size())))]);
  // Set whether or not an enemy was made: a ray that missed the ground or a refused kind also
  // waits the full delay before the next try.
  timer = static_cast<float>(now) + delayBetweenSpawn;
}

EnemyComponent* EnemySpawn::SpawnEnemy(const Wave::Template& enemy) {
  const glm::vec2 point = DrawOffScreenPoint();
  const Engine::Camera* main = Engine::Camera::Main(GetScene());
  const Engine::Camera* origin = currentCamera.Get();
  // The camera remembered in Awake may be gone by now; the main camera then gives the origin as
  // well as the direction.
  if (!origin) origin = main;
  if (!main || !origin) return nullptr;

  // The main camera's ray through the point, cast from the spawner's camera.
  const Engine::Ray ray = main->ViewportPointToRay(point);
  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  const Engine::LayerMask ground = settings ? settings->GroundLayer : Engine::LayerMask::Everything();
  const auto hit = Engine::Physics::Raycast(origin->GetTransform().Position(), ray.direction, kGroundRayLength, ground);
  if (!hit) return nullptr;

  const Engine::ObjectTemplate* kind = enemy.Get();
  const Engine::GameObject* root = kind ? kind->Root() : nullptr;
  const EnemyComponent* model = root ? root->GetComponent<EnemyComponent>() : nullptr;
  if (!model) {
    ReportNotAnEnemy(currentWave, enemy);
    return nullptr;
  }
  // The EnemyComponent's own health reference wins over a Health on the root. Checking the
  // template before copying it avoids making an enemy with less than one point: 3 points at a
  // multiplier of 0.25 come to 0.75, so the kind is refused.
  if (const Quarn::Gameplay::Health* points =
          model->health.Get() ? model->health.Get() : root->GetComponent<Quarn::Gameplay::Health>();
      points && points->MaxPoints() * _healthMultiplier < 1.0f) {
    if (FirstReport("health " + enemy.Path()))
      Engine::Log::Error("GameplaySettings: baseSpeedMultiplier: expected a multiplier keeping " + enemy.Path() +
                         " at 1 point or more, found " + std::to_string(_healthMultiplier) +
                         " after the passed levels; that kind is not spawned");
    return nullptr;
  }

  Engine::GameObject* made = Engine::Instantiate(*kind, hit->point, glm::quat(1, 0, 0, 0));
  EnemyComponent* spawned = made ? made->GetComponent<EnemyComponent>() : nullptr;
  if (!spawned) return nullptr;
  // Subscribed before the enemy is counted, so each one added to currentAmount has a handler to
  // take it off again. The earlier returns leave the count untouched.
  spawned->Died.Subscribe(*this, [this](EnemyComponent& dead) { EnemyDied(dead); });
  spawned->SetSpeed(_speedMultiplier);
  spawned->SetHealth(_healthMultiplier);
  ++currentAmount;
  return spawned;
}

// Frees one place under maxOnField; Update does the refilling, so nothing is spawned from inside
// the Died event.
void EnemySpawn::EnemyDied(EnemyComponent&) { --currentAmount; }
