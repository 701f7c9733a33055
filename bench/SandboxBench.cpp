// Frame time of the sandbox's own path: scene components, the camera rig, the animation player
// and the render system, offscreen (software GL on build machines: read the numbers as relative).

#include "cameras/CamerasTypes.h"
#include "device/DeviceTypes.h"
#include "game/GameTypes.h"

#include "demos/DemoTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Figure.h"
#include "engine/data/ResourceStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace {

struct Stage {
  std::unique_ptr<Engine::GraphicsContext> context;
  std::unique_ptr<Engine::Renderer> renderer;
};

bool Open(benchmark::State& state, Stage& stage, int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  Engine::ContextOptions options;
  options.kind = Engine::ContextKind::Offscreen;
  options.width = width;
  options.height = height;
  auto context = Engine::GraphicsContext::Open(options);
  if (!context) {
    state.SkipWithError(context.Error().c_str());
    return false;
  }
  stage.context = std::move(*context);
  auto renderer = Engine::Renderer::Create(*stage.context);
  if (!renderer) {
    state.SkipWithError(renderer.Error().c_str());
    return false;
  }
  stage.renderer = std::move(*renderer);
  return true;
}

// One frame of the sandbox scene as shipped (simulation and render), at phone size.
void BM_SandboxFrame(benchmark::State& state) {
  Stage stage;
  if (!Open(state, stage, 540, 960)) return;
  RegisterGameTypes();
  RegisterDemoTypes(); // the sandbox scene's own components
  Engine::Runtime runtime(Engine::RuntimeSettings{CROPFIRE_DATA_DIR});
  Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
  if (!runtime.LoadSceneNow("sandbox").Ok()) {
    state.SkipWithError("the sandbox scene did not load");
    return;
  }
  runtime.RunFrames(30);
  for (auto _ : state) {
    runtime.Frame();
    runtime.ActiveScene().Service<Engine::RenderSystem>().Render(*stage.renderer);
    glFinish();
  }
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMillisecond);

// 20 animated figures through the scene path (Animator posing, FigureRenderer collecting limbs),
// without drawing: what the CPU side of the figures costs a frame.
void BM_AnimatedFiguresCollect(benchmark::State& state) {
  RegisterGameTypes();
  RegisterDemoTypes(); // the sandbox scene's own components
  Engine::Runtime runtime(Engine::RuntimeSettings{CROPFIRE_DATA_DIR});
  Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
  Engine::Scene& scene = runtime.ActiveScene();
  auto run = Engine::ResourceStore::Of(runtime).Load<Engine::AnimationClip>("animations/RunForward.json");
  if (!run.Ok()) {
    state.SkipWithError(run.Error().c_str());
    return;
  }
  for (int i = 0; i < 20; ++i) {
    auto& object = scene.CreateObject("figure");
    object.GetTransform().SetPosition({static_cast<float>(i % 5) * 1.5f, 0, static_cast<float>(i / 5) * 1.5f});
    object.AddComponent<Engine::Figure>();
    object.AddComponent<Engine::Animator>().Play(run.Value());
    object.AddComponent<Engine::FigureRenderer>();
  }
  runtime.RunFrames(2);
  std::size_t items = 0;
  for (auto _ : state) {
    runtime.Frame();
    items = scene.Service<Engine::RenderSystem>().Collect().items.size();
  }
  state.counters["drawItems"] = static_cast<double>(items);
}
BENCHMARK(BM_AnimatedFiguresCollect)->Unit(benchmark::kMicrosecond);

} // namespace
