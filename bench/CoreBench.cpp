// Game core and saved values: a state machine push with many subscribers, and a data container's
// read and write through the save store (the progression database does one per access).

#include "core/GameState.h"
#include "core/GameStateMachine.h"
#include "persistence/DataContainer.h"
#include "persistence/SaveStores.h"

#include "engine/scene/Runtime.h"
#include "engine/storage/SaveDatabase.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

void StateMachinePush200Subscribers(benchmark::State& state) {
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  auto& machine = runtime.ActiveScene().CreateObject("machine").AddComponent<Quarn::Core::GameStateMachine>();
  int calls = 0;
  // The handlers keep a reference to the counter, so pushes may only happen while it is in scope.
  for (int i = 0; i < 200; ++i) machine.On<Quarn::Core::CustomStateC>([&calls] { ++calls; });
  // One state object is pushed again and again, which keeps its allocation out of the loop.
  auto repeatable = std::make_shared<Quarn::Core::CustomStateC>();
  for (auto _ : state) machine.Push(repeatable);
  benchmark::DoNotOptimize(calls);
  // A push counts as 200 items, so the item rate reads as subscriber calls.
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(StateMachinePush200Subscribers);

// The process id in the folder name keeps benchmarks running at the same time apart.
struct SaveFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("cropfire-bench-core-" + std::to_string(getpid()));
  std::optional<Engine::SaveDatabase> db;
  SaveFolder() {
    db.emplace(std::move(Engine::SaveDatabase::Open(path).Value()));
    Quarn::Databases::SaveStores::Install(&*db);
  }
  // Undone in reverse order: the stores let go of the database before it is destroyed, and it is
  // closed before its folder is deleted.
  ~SaveFolder() {
    Quarn::Databases::SaveStores::Install(nullptr);
    db.reset();
    std::filesystem::remove_all(path);
  }
};

// The folder is declared first, so the database is installed before the container exists and
// outlives it. A value is written before the loop, so the reads find a stored one.
void DataContainerRead(benchmark::State& state) {
  SaveFolder folder;
  Quarn::Databases::DataContainer<std::int32_t> passed("PassedLevels", 0, true, true);
  passed.SetValue(3);
  for (auto _ : state) benchmark::DoNotOptimize(passed.Value());
}
BENCHMARK(DataContainerRead);

// Each write carries a new number, so none repeats the value already stored.
void DataContainerWrite(benchmark::State& state) {
  SaveFolder folder;
  Quarn::Databases::DataContainer<std::int32_t> passed("PassedLevels", 0, true, true);
  std::int32_t n = 0;
  for (auto _ : state) passed.SetValue(++n);
}
BENCHMARK(DataContainerWrite);

} // namespace
