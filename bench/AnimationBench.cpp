// Pose cost per frame: figures with two layers (full-body run, upper-body sword pose) and,
// in the second case, a cross-fade on the base layer every half second.

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Figure.h"
#include "engine/data/ResourceStore.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Engine;

// A scene of `count` figures, each running on layer 0 with a sword pose on layer 1. `animators`
// holds plain pointers to components in the runtime's scene, so they are good only while `runtime`
// lives and the figures stay.
struct Crowd {
  explicit Crowd(int count) {
    RegisterAnimationTypes();
    auto& store = Engine::ResourceStore::Of(runtime);
    run = store.Load<AnimationClip>("animations/RunForward.json").Value();
    idle = store.Load<AnimationClip>("animations/Idle.json").Value();
    auto sword = store.Load<AnimationClip>("animations/SwordIdle.json").Value();
    for (int i = 0; i < count; ++i) {
      GameObject& figure = runtime.ActiveScene().CreateObject("Figure");
      figure.AddComponent<Figure>();
      Animator& animator = figure.AddComponent<Animator>();
      // The last argument varies from 0 to 0.9 in steps of 0.1, so the figures do not all start
      // alike: figure 13 gets 0.3.
      animator.Play(run, 0, static_cast<float>(i % 10) / 10);
      animator.SetLayerMask(1, AvatarMask::UpperBody());
      animator.Play(sword, 1);
      animators.push_back(&animator);
    }
  }
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  std::shared_ptr<const AnimationClip> run, idle;
  std::vector<Animator*> animators;
};

void BM_PoseTwoLayers(benchmark::State& state) {
  // The crowd is built before the loop, so loading and setup are not timed.
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (Animator* animator : crowd.animators) animator->Advance(1.0f / 60);
  // Counts one item per figure and iteration, so the rate reads as figures posed per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoseTwoLayers)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_PoseTwoLayersWithCrossFades(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  int frame = 0;
  for (auto _ : state) {
    // 30 steps of 1/60 make the half second. Frame 0 fades from the starting run to idle, frame 30
    // back to run, frame 60 to idle again, so each fade has a different clip to go to.
    if (frame++ % 30 == 0) {
      const bool toIdle = (frame / 30) % 2 == 0;
      for (Animator* animator : crowd.animators) animator->CrossFade(toIdle ? crowd.idle : crowd.run, 0.4f);
    }
    for (Animator* animator : crowd.animators) animator->Advance(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoseTwoLayersWithCrossFades)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// The whole frame loop with the animators in it (their LateUpdate does the posing).
void BM_FrameWithAnimators(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  // Times everything Frame() does, not the animators alone, so compare it with BM_PoseTwoLayers at
  // 100 figures.
  for (auto _ : state) crowd.runtime.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithAnimators)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
