// Headless runs as `cropfire --headless` plays them, less the process start: the shipped data, the
// game's settings, scripted input and the fixed 1/60 s frame.
//   - a fight: a fresh run of the arena with tests/data/arena_fight.input for 30 simulated
//     seconds, its load included; the counter `realTimes` is simulated seconds per second of
//     CPU time (how many times faster than real time the run plays);
//   - a level load: the game scene loaded with level N (first Arg) and its first frame stepped
//     (where the navigation mesh bakes), once with the process's bake cache emptied before each
//     load (second Arg 1: a level seen for the first time) and once with it kept (second Arg 0: a
//     level loaded again).

#include "BenchSave.h"

#include "demos/DemoTypes.h"
#include "game/GameSettings.h"
#include "game/GameTypes.h"
#include "persistence/ApplicationStart.h"
#include "persistence/LevelsSwitcher.h"

#include "engine/data/SceneFile.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr double kFightSeconds = 30.0;

// The app's start, without its save-folder claim and run summary. `Error()` is empty once the
// runtime is up and `scene` has loaded.
struct HeadlessRun {
  BenchSave save{"cropfire-bench-headless"};
  std::unique_ptr<Engine::Runtime> runtime;
  std::string error;

  HeadlessRun(const std::string& scene, const std::string& inputFile) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    RegisterGameTypes();
    RegisterDemoTypes();
    runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeSettings{CROPFIRE_DATA_DIR});
    Engine::SceneFile::Install(*runtime);
    Engine::PlatformOptions platform{true};
    platform.afterPhysics = [this] { return LoadGameSettings(*runtime); };
    if (auto installed = Engine::Platform::Install(*runtime, platform); !installed.Ok()) {
      error = installed.Error();
      return;
    }
    if (!inputFile.empty()) {
      auto script = Engine::ScriptedInput::Load(inputFile);
      if (!script.Ok()) {
        error = script.Error();
        return;
      }
      Engine::InputSystem::Install(*runtime).SetSource(std::make_unique<Engine::ScriptedInput>(std::move(*script)));
    }
    Quarn::Databases::ApplicationStart::Install(*runtime, 1u);
    if (auto loaded = runtime->LoadSceneNow(scene); !loaded.Ok()) error = loaded.Error();
  }
};

void BM_HeadlessArenaFight(benchmark::State& state) {
  const std::string input = std::string(CROPFIRE_DATA_DIR) + "/../tests/data/arena_fight.input";
  const long frames = static_cast<long>(kFightSeconds * 60.0 + 0.5);
  double simulated = 0;
  for (auto _ : state) {
    HeadlessRun run("arena", input);
    if (!run.error.empty()) return state.SkipWithError(run.error.c_str());
    for (long i = 0; i < frames; ++i) run.runtime->Frame();
    simulated += run.runtime->GetTime().realTime;
  }
  state.counters["realTimes"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessArenaFight)->Unit(benchmark::kMillisecond)->Iterations(3);

// Args: the level; 0 to keep its bake from the load before, 1 to bake afresh on every load.
void BM_HeadlessLevelLoad(benchmark::State& state) {
  const bool cold = state.range(1) != 0;
  Quarn::LevelsSwitcher::SetStartLevel(static_cast<int>(state.range(0)));
  HeadlessRun run("game", "");
  if (!run.error.empty()) {
    Quarn::LevelsSwitcher::SetStartLevel(std::nullopt);
    return state.SkipWithError(run.error.c_str());
  }
  run.runtime->Frame();
  const Engine::NavBakeCounts before = Engine::NavMeshBuilder::BakeCounts();
  for (auto _ : state) {
    if (cold) Engine::NavMeshBuilder::ClearBakeCache();
    if (auto loaded = run.runtime->LoadSceneNow("game"); !loaded.Ok()) {
      Quarn::LevelsSwitcher::SetStartLevel(std::nullopt);
      return state.SkipWithError(loaded.Error().c_str());
    }
    run.runtime->Frame();
  }
  Quarn::LevelsSwitcher::SetStartLevel(std::nullopt);
  const Engine::NavBakeCounts counts = Engine::NavMeshBuilder::BakeCounts();
  state.counters["baked"] = static_cast<double>(counts.baked - before.baked);
  state.counters["reused"] = static_cast<double>(counts.reused - before.reused);
}
BENCHMARK(BM_HeadlessLevelLoad)->Unit(benchmark::kMillisecond)->ArgsProduct({{1, 2, 3}, {0, 1}});

} // namespace
