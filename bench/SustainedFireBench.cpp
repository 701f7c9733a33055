// A long fight's frame cost: the combat sandbox with targets that never die, its turret firing
// every kind. The cost of one frame after 1,000 frames of fire and after 10,000 should match.

#include "demos/SustainedFire.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SustainedFireFrameAfter(benchmark::State& state) {
  TestSupport::SustainedFire fight;
  fight.Frames(static_cast<int>(state.range(0)));
  for (auto _ : state) fight.runtime->Frame();
  state.counters["objects"] = static_cast<double>(fight.Objects());
  state.counters["bodies"] = static_cast<double>(fight.Bodies());
}
// A fixed count of measured frames, so that the fight stays near the frame it is measured at.
BENCHMARK(BM_SustainedFireFrameAfter)->Arg(1000)->Arg(10000)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
