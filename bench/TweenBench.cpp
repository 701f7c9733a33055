// Cost of one frame of tween updates.
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// N endless yoyo float tweens, each writing its own value: one normal-phase update per iteration.
void BM_UpdateFloatTweens(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  Engine::TweenManager manager;
  Engine::TweenManager::SetCurrent(&manager);
  std::vector<float> values(count, 0.0f);
  for (size_t i = 0; i < count; ++i) {
    float* v = &values[i];
    Engine::Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f,
                              1.0f + 0.001f * static_cast<float>(i))
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
  }
  for (auto _ : state) {
    manager.Update(Engine::TweenUpdateType::Normal, 1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
  Engine::TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_UpdateFloatTweens)->Arg(5000)->Arg(10000);

// Vector tweens shaped like transform moves with a liveness check, as the transform layer builds them.
void BM_UpdateLinkedVec3Tweens(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  Engine::TweenManager manager;
  Engine::TweenManager::SetCurrent(&manager);
  std::vector<glm::vec3> positions(count, glm::vec3(0));
  auto token = std::make_shared<int>(0);
  for (size_t i = 0; i < count; ++i) {
    glm::vec3* p = &positions[i];
    Engine::Tweens::Move([p] { return *p; }, [p](const glm::vec3& x) { *p = x; }, glm::vec3(1, 2, 3), 2.0f)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetLink(token);
  }
  for (auto _ : state) {
    manager.Update(Engine::TweenUpdateType::Normal, 1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(positions.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
  Engine::TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_UpdateLinkedVec3Tweens)->Arg(10000);

} // namespace
