// Wave spawner cost, with the shipped settings, waves and enemy on an 80 x 80 baked mesh under a
// camera looking steeply down, the spawner holding 300 enemies alive at its cap (no squad, so
// the enemies stand and the crowd stays the same):
//   - the placement alone: the off-screen draw, the camera's ray through it and the ground hit;
//   - one spawn: placement, the copy of the enemy template, its speed and health scaling;
//   - a whole frame at the cap (Arg 0: nobody dies, the spawner stops at its cap) against the
//     same frame with one enemy leaving and the spawner making its replacement (Arg 1).

#include "BenchSave.h"

#include "enemies/EnemyComponent.h"
#include "levels/EnemySpawn.h"

#include "core/GameStateMachine.h"
#include "core/GameplaySettings.h"
#include "game/GameTypes.h"
#include "persistence/GameProgressionDatabase.h"

#include "engine/data/ResourceStore.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

namespace {

constexpr int kCap = 300;
constexpr double kFrame = 1.0 / 60.0;

struct Meadow {
  BenchSave save{"cropfire-bench-waves"};
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene* scene = nullptr;
  Engine::Camera* camera = nullptr;
  EnemySpawn* spawn = nullptr;
  Wave::Template enemy;

  Meadow() {
    RegisterGameTypes();
    Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
    scene = &runtime.ActiveScene();
    const int ground = Engine::Layers::IndexOf("Ground");
    Engine::GameObject& floor = scene->CreateObject("Ground");
    floor.SetLayer(ground);
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<Engine::BoxCollider>().SetSize({80, 1, 80});
    scene->CreateObject("Surface").AddComponent<Engine::NavMeshSurface>().SetLayerMask(Engine::LayerMask::Of(ground));
    scene->CreateObject("StateMachine")
        .AddComponent<Quarn::Core::GameStateMachine>()
        .Push(std::make_shared<Quarn::Core::RunningState>());
    scene->CreateObject("Progression").AddComponent<Quarn::Databases::GameProgressionDatabase>();
    Engine::GameObject& eye = scene->CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 30, -10});
    eye.GetTransform().SetRotation(Engine::RenderCamera::LookRotation({0, 30, -10}, {0, 0, 0}));
    camera = &eye.AddComponent<Engine::Camera>();
    if (const Quarn::Core::GameplaySettings* settings = Quarn::Core::GameplaySettings::Instance())
      if (const Wave* first = settings->firstWave.Get(); first && !first->enemies.empty()) enemy = first->enemies[0];
    runtime.Frame(kFrame); // the mesh bakes

    scene->BeginBatch();
    spawn = &scene->CreateObject("EnemySpawn").AddComponent<EnemySpawn>();
    spawn->maxEnemiesOnField = kCap;
    spawn->delayBetweenSpawn = 0; // an attempt every frame it is below its cap
    scene->EndBatch(true);
  }

  // Straight to the cap, without waiting a frame per spawn.
  void Fill(std::deque<EnemyComponent*>* made = nullptr) {
    while (spawn->CurrentAmount() < kCap)
      if (EnemyComponent* one = spawn->SpawnEnemy(enemy); one && made) made->push_back(one);
    runtime.Frame(kFrame);
  }
};

void BM_WavesOffScreenPlacement(benchmark::State& state) {
  Meadow meadow;
  if (!meadow.enemy) return state.SkipWithError("GameplaySettings.firstWave names no enemy");
  meadow.Fill();
  const Engine::LayerMask ground = Quarn::Core::GameplaySettings::Instance()->GroundLayer;
  int hits = 0;
  for (auto _ : state) {
    const Engine::Ray ray = meadow.camera->ViewportPointToRay(EnemySpawn::DrawOffScreenPoint());
    const auto hit = Engine::Physics::Raycast(ray.origin, ray.direction, 10000.0f, ground);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["groundHitShare"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WavesOffScreenPlacement)->Unit(benchmark::kMicrosecond);

void BM_WavesOneSpawnAt300(benchmark::State& state) {
  Meadow meadow;
  if (!meadow.enemy) return state.SkipWithError("GameplaySettings.firstWave names no enemy");
  std::deque<EnemyComponent*> alive;
  meadow.Fill(&alive);
  meadow.spawn->timer = 1e9f; // the frames in between spawn nothing: only the measured call does
  for (auto _ : state) {
    state.PauseTiming();
    // One leaves (removed at the end of the next frame), making room under the cap.
    EnemyComponent* oldest = alive.front();
    alive.pop_front();
    meadow.spawn->EnemyDied(*oldest);
    oldest->DespawnEnemy();
    meadow.runtime.Frame(kFrame);
    state.ResumeTiming();
    if (EnemyComponent* one = meadow.spawn->SpawnEnemy(meadow.enemy)) alive.push_back(one);
  }
  state.counters["alive"] = meadow.spawn->CurrentAmount();
}
BENCHMARK(BM_WavesOneSpawnAt300)->Unit(benchmark::kMicrosecond);

void BM_WavesFrameAtCap300(benchmark::State& state) {
  Meadow meadow;
  if (!meadow.enemy) return state.SkipWithError("GameplaySettings.firstWave names no enemy");
  const bool replace = state.range(0) != 0;
  std::deque<EnemyComponent*> alive;
  meadow.Fill(&alive);
  int spawned = 0;
  for (auto _ : state) {
    if (replace) {
      EnemyComponent* oldest = alive.front();
      alive.pop_front();
      meadow.spawn->EnemyDied(*oldest);
      oldest->DespawnEnemy();
    }
    const int before = meadow.spawn->CurrentAmount();
    meadow.runtime.Frame(kFrame);
    if (meadow.spawn->CurrentAmount() > before) {
      ++spawned;
      // The newest enemy: the last one the scene lists.
      alive.push_back(meadow.scene->FindAll<EnemyComponent>().back());
    }
  }
  state.counters["alive"] = meadow.spawn->CurrentAmount();
  state.counters["spawnsPerFrame"] = static_cast<double>(spawned) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WavesFrameAtCap300)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
