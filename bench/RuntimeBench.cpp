// The runtime's hot paths: update dispatch, template instantiation, scene loading.

#include "Callgrind.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/SceneFile.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

// Times frames, object copies and scene loads over a component whose Update is a single addition,
// so little besides the runtime's own work is measured. The two frame benchmarks add the component
// directly from C++. The other three go through JSON that BenchDataDir writes, so they first
// register the component under the class name used in that JSON. The two copying benchmarks differ
// in their source, a loaded template or a live object, and share one timing loop.
class Spinner : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override { v.Field("_speed", _speed); }
  void Update() override { _angle += _speed; }
  float _speed = 1;
  float _angle = 0;
};

void RegisterBenchTypes() { Engine::ComponentRegistry::Add<Spinner>("BenchSpinner"); }

// The static local runs the lambda on the first call and keeps the path, so the files are written
// once per process however often the benchmarks ask for the folder. A later process reuses the
// folder and overwrites both files.
std::filesystem::path BenchDataDir() {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / "cropfire-bench-data";
    std::filesystem::create_directories(path / "scenes");
    std::filesystem::create_directories(path / "templates");
    nlohmann::json tree = {{"name", "root"}, {"components", {{{"class", "BenchSpinner"}, {"_speed", 2}}}}};
    nlohmann::json children = nlohmann::json::array();
    // Nineteen children under the root make the twenty objects of the template.
    for (int i = 0; i < 19; ++i)
      children.push_back({{"name", "part " + std::to_string(i)},
                          {"position", {i, 0, 0}},
                          {"components", {{{"class", "BenchSpinner"}, {"_speed", i}}}}});
    tree["children"] = children;
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before any benchmark can load it.
    std::ofstream(path / "templates" / "twenty.json") << tree.dump();
    nlohmann::json objects = nlohmann::json::array();
    // Integer division lays the objects out in rows of 40: object 85 lands at x 5, z 2, and the
    // last, 999, at x 39, z 24.
    for (int i = 0; i < 1000; ++i)
      objects.push_back({{"name", "object " + std::to_string(i)},
                         {"position", {i % 40, 0, i / 40}},
                         {"rotation", {0, i % 360, 0}},
                         {"components", {{{"class", "BenchSpinner"}, {"_speed", 0.5}}}}});
    std::ofstream(path / "scenes" / "thousand.json") << nlohmann::json{{"objects", objects}}.dump();
    return path;
  }();
  return dir;
}

// 10,000 components on 1,000 objects.
void AddSpinners(Engine::Scene& scene) {
  for (int i = 0; i < 1000; ++i) {
    Engine::GameObject& object = scene.CreateObject("o");
    for (int j = 0; j < 10; ++j) object.AddComponent<Spinner>();
  }
}

// Cost of one frame's update dispatch over them.
void BM_UpdateDispatch(benchmark::State& state) {
  Engine::Runtime runtime(Engine::RuntimeSettings{BenchDataDir()});
  AddSpinners(runtime.ActiveScene());
  // An untimed frame first, so that starting the components is not charged to the dispatch
  // measured below.
  runtime.Frame();
  // The toggles enclose just the loop; when Callgrind starts with collection off, setup and
  // teardown stay out of its counts.
  CALLGRIND_TOGGLE_COLLECT;
  for (auto _ : state) runtime.Frame();
  CALLGRIND_TOGGLE_COLLECT;
  state.SetItemsProcessed(state.iterations() * 10000);
  // Rate plus invert turns the count into seconds per component: 100 iterations in 10 ms are
  // 1,000,000 updates, giving 1e-8, which is printed as 10n.
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Unit(benchmark::kMicrosecond);

// The first frame of those 10,000 components: every one starts and joins the walks of its phases.
void BM_FirstFrameOfTenThousandComponents(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      // The inner scope makes the runtime's destructor run after the second PauseTiming, so
      // neither building nor tearing down the scene is timed.
      Engine::Runtime runtime(Engine::RuntimeSettings{BenchDataDir()});
      AddSpinners(runtime.ActiveScene());
      state.ResumeTiming();
      runtime.Frame();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstFrameOfTenThousandComponents)->Unit(benchmark::kMicrosecond);

// Copies made by `instantiate` and destroyed again, a frame every hundred to free them.
template <typename Make>
void InstantiateAndDestroy(benchmark::State& state, Engine::Runtime& runtime, Make instantiate) {
  int made = 0;
  for (auto _ : state) {
    Engine::GameObject* copy = instantiate();
    benchmark::DoNotOptimize(copy);
    // Destroying the copy is part of the timed work; the frame that follows a hundred copies is
    // not.
    if (copy) Engine::Destroy(*copy);
    if (++made % 100 == 0) {
      state.PauseTiming();
      runtime.Frame();
      state.ResumeTiming();
    }
  }
}

void BM_InstantiateTwentyObjectTemplate(benchmark::State& state) {
  RegisterBenchTypes();
  Engine::Runtime runtime(Engine::RuntimeSettings{BenchDataDir()});
  auto tpl = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>("templates/twenty.json");
  if (!tpl.Ok()) {
    state.SkipWithError(tpl.Error().c_str());
    return;
  }
  // The quaternion takes w first, so this is the identity rotation.
  InstantiateAndDestroy(state, runtime,
                        [&] { return Engine::Instantiate(*tpl.Value(), glm::vec3(0), glm::quat(1, 0, 0, 0)); });
}
BENCHMARK(BM_InstantiateTwentyObjectTemplate)->Unit(benchmark::kMicrosecond);

// A copy of a live twenty-object tree (what pools and spawners do with an object of the scene).
void BM_InstantiateCopyOfLiveTwentyObjects(benchmark::State& state) {
  RegisterBenchTypes();
  Engine::Runtime runtime(Engine::RuntimeSettings{BenchDataDir()});
  auto tpl = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>("templates/twenty.json");
  Engine::GameObject* original = tpl.Ok() ? Engine::Instantiate(*tpl.Value()) : nullptr;
  if (!original) {
    // A null original has two causes; the load error is read only when the load is what failed.
    state.SkipWithError(tpl.Ok() ? "could not instantiate the original" : tpl.Error().c_str());
    return;
  }
  InstantiateAndDestroy(state, runtime,
                        [&] { return Engine::Instantiate(*original, glm::vec3(0), glm::quat(1, 0, 0, 0)); });
}
BENCHMARK(BM_InstantiateCopyOfLiveTwentyObjects)->Unit(benchmark::kMicrosecond);

void BM_LoadThousandObjectScene(benchmark::State& state) {
  RegisterBenchTypes();
  Engine::Runtime runtime(Engine::RuntimeSettings{BenchDataDir()});
  Engine::SceneFile::Install(runtime);
  for (auto _ : state) {
    auto loaded = runtime.LoadSceneNow("thousand");
    if (!loaded.Ok()) {
      state.SkipWithError(loaded.Error().c_str());
      // After SkipWithError the loop has to be left by hand, hence the return.
      return;
    }
  }
}
BENCHMARK(BM_LoadThousandObjectScene)->Unit(benchmark::kMillisecond);

} // namespace
