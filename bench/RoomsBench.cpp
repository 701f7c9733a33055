// Opening a door during play: the shipped door (its leaf swing, its feedback) with its passage on
// a 60 x 60 mesh split by a wall, 300 agents walking at the doorway. Opening switches the passage
// area on in place (polygon flags); each pass also switches it off again and stops the swing so
// the next opens anew, and every 64 passes an untimed frame lets tweens and pools tidy up.
// Beside it, for contrast, the rebuild a door must never cause: a full bake of the same surface.

#include "BenchSave.h"

#include "levels/Door.h"

#include "game/GameTypes.h"

#include "engine/data/ResourceStore.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBox.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kAgents = 300;
constexpr int kPassageArea = 1;
constexpr double kFrame = 1.0 / 60.0;

struct DoorLevel {
  BenchSave save{"cropfire-bench-rooms"};
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene* scene = nullptr;
  Engine::NavMeshSurface* surface = nullptr;
  Door* door = nullptr;

  DoorLevel() {
    RegisterGameTypes();
    Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
    scene = &runtime.ActiveScene();
    const int ground = Engine::Layers::IndexOf("Ground");
    Box("Ground", ground, {0, -0.5f, 0}, {60, 1, 60});
    Box("Wall west", ground, {-16, 1.3f, 0}, {28, 2.6f, 0.9f});
    Box("Wall east", ground, {16, 1.3f, 0}, {28, 2.6f, 0.9f});
    surface = &scene->CreateObject("Surface").AddComponent<Engine::NavMeshSurface>();
    surface->SetLayerMask(Engine::LayerMask::Of(ground));

    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>("templates/levels/door.json");
    if (!loaded.Ok()) return;
    scene->BeginBatch();
    Engine::GameObject* object = Engine::Instantiate(*loaded.Value(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    Engine::GameObject& passage = scene->CreateObject("Passage", &object->GetTransform());
    passage.SetLayer(ground);
    auto& box = passage.AddComponent<Engine::NavMeshBox>();
    box.SetKind(Engine::NavBoxKind::Area);
    box.SetAreaId(kPassageArea);
    box.SetSize({4, 2, 1.6f});
    scene->EndBatch(true);
    door = object->GetComponent<Door>();

    for (int i = 0; i < kAgents; ++i) {
      Engine::GameObject& agentObject = scene->CreateObject("Agent");
      const float angle = static_cast<float>(i) * 2.39996f;
      const float radius = 3.0f + 20.0f * std::sqrt(static_cast<float>(i) / kAgents);
      agentObject.GetTransform().SetPosition({radius * std::cos(angle), 0, -2 - std::abs(radius * std::sin(angle))});
      agentObject.AddComponent<Engine::NavMeshAgent>().SetRadius(0.35f);
    }
    Frames(2); // baked, the agents placed
    for (Engine::NavMeshAgent* agent : scene->FindAll<Engine::NavMeshAgent>()) agent->SetDestination({0, 0, 20});
    Frames(60);
  }

  void Box(const char* name, int layer, glm::vec3 position, glm::vec3 size) {
    Engine::GameObject& object = scene->CreateObject(name);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(position);
    object.AddComponent<Engine::BoxCollider>().SetSize(size);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
  }
};

// With `effect` false the door's feedback (a pooled burst and a sound) is left out: the leaf's
// swing and the passage toggle.
void DoorOpenings(benchmark::State& state, bool effect) {
  DoorLevel level;
  if (!level.door || !level.surface->HasMesh()) return state.SkipWithError("the door level did not build");
  if (!effect) level.door->_openFeedback = {};
  Engine::Transform& leaf = level.door->_leaf.Get()->GetTransform();
  int openings = 0;
  for (auto _ : state) {
    level.door->OpenDoor();
    level.surface->SetAreaEnabled(kPassageArea, false);
    level.door->opened = false;
    Engine::KillTweens(leaf);
    // A frame now and then (not timed) lets the tweens and pools drop what the openings left.
    if (++openings % 64 == 0) {
      state.PauseTiming();
      level.Frames(1);
      state.ResumeTiming();
    }
  }
  state.counters["agents"] = kAgents;
}

void BM_RoomsDoorOpenDuringPlay(benchmark::State& state) { DoorOpenings(state, true); }
BENCHMARK(BM_RoomsDoorOpenDuringPlay)->Unit(benchmark::kMicrosecond);

void BM_RoomsDoorOpenWithoutItsEffect(benchmark::State& state) { DoorOpenings(state, false); }
BENCHMARK(BM_RoomsDoorOpenWithoutItsEffect)->Unit(benchmark::kMicrosecond);

void BM_RoomsDoorPassageToggleOnly(benchmark::State& state) {
  DoorLevel level;
  if (!level.door || !level.surface->HasMesh()) return state.SkipWithError("the door level did not build");
  for (auto _ : state) {
    level.surface->SetAreaEnabled(kPassageArea, true);
    level.surface->SetAreaEnabled(kPassageArea, false);
  }
}
BENCHMARK(BM_RoomsDoorPassageToggleOnly)->Unit(benchmark::kMicrosecond);

void BM_RoomsDoorRebuildForContrast(benchmark::State& state) {
  DoorLevel level;
  if (!level.door || !level.surface->HasMesh()) return state.SkipWithError("the door level did not build");
  for (auto _ : state) benchmark::DoNotOptimize(level.surface->BuildNavMesh().Ok());
}
BENCHMARK(BM_RoomsDoorRebuildForContrast)->Unit(benchmark::kMillisecond);

} // namespace
