// Collectables cost: one frame with 500 shipped coins and power-up points on a 60 x 60 ground,
// thrown out as enemies drop them, magnetised and picked by a squad that runs a circle through
// them, with the money stored in a real save database. Whatever is picked and removed is dropped
// again ahead of the squad, so 500 stay in the scene.

#include "BenchSave.h"

#include "collectables/Coin.h"
#include "collectables/XPPicker.h"
#include "collectables/XPPoint.h"

#include "combat/Health.h"
#include "core/GameplaySettings.h"
#include "core/Unit.h"
#include "game/GameTypes.h"
#include "persistence/GameProgressionDatabase.h"
#include "utilities/QMath.h"

#include "engine/data/ResourceStore.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCollectables = 500;
constexpr float kCircle = 15; // the squad's path, metres
constexpr float kSpeed = 6;   // metres a second
constexpr double kFrame = 1.0 / 60.0;

void BM_FiveHundredCollectablesPickedFrame(benchmark::State& state) {
  RegisterGameTypes();
  BenchSave save{"cropfire-bench-collectables"};
  if (!save.Error().empty()) {
    state.SkipWithError(save.Error().c_str());
    return;
  }
  {
    Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
    Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
    auto settings = std::make_shared<Quarn::Core::GameplaySettings>();
    settings->Pickable = "Pickable";
    settings->timeBeforePickableActivate = 0.6f;
    settings->pickUpFlyForce = 200;
    Engine::ResourceStore& store = Engine::ResourceStore::Of(runtime);
    store.SetSingleton<Quarn::Core::GameplaySettings>(settings);
    Quarn::Utilities::QMath::Seed(3);
    Engine::Scene& scene = runtime.ActiveScene();

    Engine::GameObject& ground = scene.CreateObject("Ground");
    ground.SetLayer(Engine::Layers::IndexOf("Ground"));
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>().SetSize({60, 1, 60});
    scene.CreateObject("Progression").AddComponent<Quarn::Databases::GameProgressionDatabase>();

    auto load = [&](const char* path) { return store.Load<Engine::ObjectTemplate>(path).Value(); };
    const auto coinTemplate = load("templates/collectables/coin.json");
    const auto pointTemplate = load("templates/collectables/xp_point.json");
    Engine::GameObject& squad = scene.CreateObject("Squad");
    squad.SetTag("Player");
    squad.AddComponent<Quarn::Core::Player>();
    scene.BeginBatch(); // the health's points are set before it wakes
    Engine::GameObject& member = scene.CreateObject("Member", &squad.GetTransform());
    member.SetLayer(Engine::Layers::IndexOf("Player"));
    member.GetTransform().SetLocalPosition({0, 0.5f, 0});
    member.AddComponent<Engine::SphereCollider>().SetRadius(0.35f);
    member.AddComponent<Quarn::Gameplay::Health>()._maxPoints = 100;
    scene.EndBatch(true);
    Engine::Instantiate(*load("templates/collectables/picker.json"), &member.GetTransform());
    Engine::Instantiate(*load("templates/collectables/xp_picker.json"), &member.GetTransform());

    float angle = 0;
    auto squadAt = [](float a) { return glm::vec3(std::cos(a) * kCircle, 0, std::sin(a) * kCircle); };
    // Dropped as an enemy drops it: at a point on the path ahead of the squad, give or take 3 m.
    int dropped = 0;
    std::vector<Engine::Ref<Engine::GameObject>> live;
    auto drop = [&] {
      const float ahead = angle + Quarn::Utilities::QMath::Random(0.3f, 6.0f);
      const glm::vec3 at =
          squadAt(ahead) + Quarn::Utilities::QMath::RandomPointInsideBox(3, 0, 3) + glm::vec3(0, 0.4f, 0);
      const bool coin = dropped++ % 2 == 0;
      Engine::GameObject* object =
          Engine::Instantiate(coin ? *coinTemplate : *pointTemplate, at, glm::quat(1, 0, 0, 0));
      if (coin)
        object->GetComponent<Quarn::Gameplay::Coin>()->Init(at, squad.GetTransform().Position());
      else
        object->GetComponent<XPPoint>()->Init(at, squad.GetTransform().Position());
      live.emplace_back(object);
    };
    auto refill = [&] {
      std::erase_if(live, [](const Engine::Ref<Engine::GameObject>& ref) { return !ref.Get(); });
      while (live.size() < static_cast<std::size_t>(kCollectables)) drop();
    };
    auto step = [&] {
      angle += static_cast<float>(kSpeed / kCircle * kFrame);
      squad.GetTransform().SetPosition(squadAt(angle));
      runtime.Frame(kFrame);
      refill();
    };
    refill();
    for (int i = 0; i < 120; ++i) step(); // past the first drops' delay: picks are under way
    const int droppedBefore = dropped;
    std::int64_t frames = 0;
    for (auto _ : state) {
      step();
      ++frames;
    }
    auto* db = Quarn::Core::CommonGameplayFacade::_db();
    state.counters["picked_per_frame"] = static_cast<double>(dropped - droppedBefore) / static_cast<double>(frames);
    state.counters["money"] = static_cast<double>(db ? db->Money.Value() : -1);
  }
}
BENCHMARK(BM_FiveHundredCollectablesPickedFrame)->Unit(benchmark::kMicrosecond);

} // namespace
