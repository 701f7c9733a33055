// A long fight's frame cost: the combat sandbox with targets that never die, its turret firing
// every kind. The cost of one frame after 1,000 frames of fire and after 10,000 should match.
// With crates (crates:1) the physics cost follows where the grenades have pushed the pile, up or
// down several times over; without them (crates:0) what remains is the cost of the fight itself.

#include "Callgrind.h"
#include "demos/SustainedFire.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SustainedFireFrameAfter(benchmark::State& state) {
  using Crates = TestSupport::SustainedFire::Crates;
  TestSupport::SustainedFire fight(state.range(1) ? Crates::Kept : Crates::Removed);
  fight.Frames(static_cast<int>(state.range(0)));
  CALLGRIND_TOGGLE_COLLECT;
  for (auto _ : state) fight.runtime->Frame();
  CALLGRIND_TOGGLE_COLLECT;
  state.counters["objects"] = static_cast<double>(fight.Objects());
  state.counters["bodies"] = static_cast<double>(fight.Bodies());
}
// A fixed count of measured frames, so that the fight stays near the frame it is measured at.
BENCHMARK(BM_SustainedFireFrameAfter)
    ->ArgNames({"frames", "crates"})
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

} // namespace
