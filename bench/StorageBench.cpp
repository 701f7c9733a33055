// Costs of the save stores: the game reads and writes saved values through the store on every
// access, so a read and a write here are what one data-container access costs.

#include "engine/storage/AnalyticsLog.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveDatabase.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

// A save database in a fresh temporary folder, removed afterwards.
class BenchSave {
public:
  // Members are initialised in declaration order, so _folder is complete when Open reads it; _db
  // must stay declared after it. The random suffix keeps runs from sharing a folder.
  BenchSave()
      : _folder(std::filesystem::temp_directory_path() / ("cropfire-bench-" + std::to_string(std::random_device()()))),
        _db(Open(_folder)) {}
  ~BenchSave() {
    // The database is closed before its folder is deleted, so its files are no longer open by
    // then. The error_code overload reports a failed removal through its argument instead of
    // throwing from a destructor.
    _db.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }
  Engine::SaveDatabase& Db() { return *_db; }

private:
  static std::optional<Engine::SaveDatabase> Open(const std::filesystem::path& folder) {
    auto opened = Engine::SaveDatabase::Open(folder);
    // A failed open becomes an empty optional, and Db() needs a filled one.
    if (!opened) return std::nullopt;
    return std::move(*opened);
  }
  std::filesystem::path _folder;
  std::optional<Engine::SaveDatabase> _db;
};

void BM_KeyValueLoadInt(benchmark::State& state) {
  BenchSave save;
  auto& store = save.Db().KeyValues();
  // Fifty entries, so the lookup of key25 has neighbours to be told apart from.
  for (int i = 0; i < 50; ++i) (void)store.Save<std::int32_t>("key" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store.Load<std::int32_t>("key25", 0).Value());
}
BENCHMARK(BM_KeyValueLoadInt);

void BM_KeyValueLoadAbsent(benchmark::State& state) {
  BenchSave save;
  auto& store = save.Db().KeyValues();
  // Nothing is saved in this fresh database, so each load takes the missing-key path and yields
  // the default, 1.
  for (auto _ : state) benchmark::DoNotOptimize(store.Load<std::int32_t>("LastSceneNumber", 1).Value());
}
BENCHMARK(BM_KeyValueLoadAbsent);

void BM_KeyValueSaveInt(benchmark::State& state) {
  BenchSave save;
  auto& store = save.Db().KeyValues();
  std::int32_t n = 0;
  // The counter makes each save write a new value under the same key, so the number of keys stays
  // at one.
  for (auto _ : state) benchmark::DoNotOptimize(store.Save<std::int32_t>("PassedLevels", ++n).Ok());
}
BENCHMARK(BM_KeyValueSaveInt);

void BM_KeyValueLoadTextList(benchmark::State& state) {
  BenchSave save;
  auto& store = save.Db().KeyValues();
  (void)store.Save<std::vector<std::string>>("UnlockedMembers", {"Gunner", "Sniper", "Shotgunner", "Flamer", "Laser"});
  for (auto _ : state) benchmark::DoNotOptimize(store.Load<std::vector<std::string>>("UnlockedMembers").Value());
}
BENCHMARK(BM_KeyValueLoadTextList);

void BM_PreferenceSetInt(benchmark::State& state) {
  BenchSave save;
  auto& prefs = save.Db().Preferences();
  std::int32_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(prefs.SetInt("Money", ++n).Ok());
}
BENCHMARK(BM_PreferenceSetInt);

void BM_AnalyticsAppend(benchmark::State& state) {
  BenchSave save;
  auto& analytics = save.Db().Analytics();
  double time = 0.0;
  // Unlike the saves under a fixed key, each append adds an event, with times 1.0, 2.0 and so on,
  // so the log grows as the run goes on.
  for (auto _ : state) benchmark::DoNotOptimize(analytics.Append("level_start", R"({"level":3})", time += 1.0).Ok());
}
BENCHMARK(BM_AnalyticsAppend);

} // namespace
