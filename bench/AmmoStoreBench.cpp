// Costs of the squad's ammunition store in its level-like scene (tests/ammo/StorageScene.h):
// one pick-up pass that takes 100 crates at once, and a whole frame while the squad runs
// carrying a pile. Above 15 crates only every second or third crate stays an object on the
// pile, so the frame should cost the same with 20 crates as with 200.

#include "ammo/StorageScene.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StorePickUpPass100Crates(benchmark::State& state) {
  AmmoTest::StorageScene scene;
  scene.Frames(2);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 100; ++i) scene.Drop("crate", i);
    scene.runtime.Frame(1.0 / 60.0); // the crates join the physics as a field drops them
    state.ResumeTiming();
    scene.storage->GrabProjectileFromFloor();
    state.PauseTiming();
    if (scene.storage->ProjectilesCount() != 100) state.SkipWithError("the pass did not take 100 crates");
    while (scene.storage->GetProjectile()) {
    }
    scene.Advance(0.6); // flights end, every crate is back in its pool
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_StorePickUpPass100Crates)->Unit(benchmark::kMicrosecond);

void BM_FrameCarryingCrates(benchmark::State& state) {
  AmmoTest::StorageScene scene;
  scene.Frames(2);
  const int crates = static_cast<int>(state.range(0));
  scene.storage->CreateProjectilesUpgrade(scene.Template("templates/ammo/crate.json"), crates);
  scene.Advance(1.0);
  state.counters["shown"] = static_cast<double>(scene.storage->VisualStack().size());
  float z = 0;
  for (auto _ : state) {
    z += 0.05f; // the squad runs, the pile rides along
    scene.squad->GetTransform().SetPosition({0, 0, z});
    scene.runtime.Frame(1.0 / 60.0);
  }
  if (scene.storage->ProjectilesCount() != crates) state.SkipWithError("the stock changed");
}
BENCHMARK(BM_FrameCarryingCrates)->Arg(0)->Arg(15)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
