// The cost of effect cameras: a 540 x 960 frame of a small scene with N cameras, each drawing a
// playing particle effect of its own into a render texture (software GL on build machines: read
// the numbers as relative). Arguments: cameras, render-texture width and height in pixels.

#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

using namespace Engine;

namespace {

// Splits the drawing: the main camera's mask leaves out this layer's bit, and the effect cameras'
// masks hold nothing else.
constexpr int kEffectLayer = 1;

void BM_EffectCameras(benchmark::State& state) {
  // The final 0 keeps a driver already chosen in the environment. It has to be set before the
  // context opens.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ContextOptions options;
  options.kind = ContextKind::Offscreen;
  options.width = 540;
  options.height = 960;
  auto context = GraphicsContext::Open(options);
  if (!context) return state.SkipWithError(context.Error().c_str());
  auto renderer = Renderer::Create(**context);
  if (!renderer) return state.SkipWithError(renderer.Error().c_str());

  Scene scene("effect cameras");
  GameObject& ground = scene.CreateObject("ground");
  ground.GetTransform().SetLocalScale({30, 1, 30});
  ground.AddComponent<MeshRenderer>().mesh = MeshKind::Plane;
  GameObject& main = scene.CreateObject("main camera");
  main.GetTransform().SetPosition({0, 7, -9});
  main.GetTransform().SetRotation(RenderCamera::LookRotation({0, 7, -9}, {0, 0, 2}));
  main.AddComponent<Camera>().cullingMask = ~(1u << kEffectLayer);

  const int cameras = static_cast<int>(state.range(0));
  const glm::ivec2 size(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  int alive = 0;
  for (int i = 0; i < cameras; ++i) {
    GameObject& rig = scene.CreateObject("effect camera");
    // Far below the ground and 20 apart: rig 3 is at x = 60. All effect cameras share one layer,
    // so distance, not the mask, separates one burst from the next.
    rig.GetTransform().SetPosition({static_cast<float>(i) * 20, -1000, 0});
    auto& camera = rig.AddComponent<Camera>();
    camera.renderTextureSize = size;
    camera.clearColor = {0, 0, 0, 0};
    camera.cullingMask = 1u << kEffectLayer;
    GameObject& burst = scene.CreateObject("burst");
    burst.SetLayer(kEffectLayer);
    burst.GetTransform().SetParent(&rig.GetTransform(), false);
    // Set after parenting, so the burst sits 6 along its own rig's z axis wherever that rig
    // stands.
    burst.GetTransform().SetLocalPosition({0, 0, 6});
    auto& particles = burst.AddComponent<ParticleSystem>();
    ParticleSettings& settings = particles.Emitter().Settings();
    // 90 particles a second living 0.9 s settle at about 81 alive in each burst.
    settings.emissionRate = 90;
    settings.lifetime = 0.9f;
    settings.coneAngle = 180;
    settings.additive = true;
    particles.Play();
    // One second is longer than a particle's life, so births and deaths already balance when
    // timing starts. The loop never simulates again, so the count taken here is the one reported.
    particles.Simulate(1);
    alive += particles.Emitter().AliveCount();
  }

  int drawn = 0;
  for (auto _ : state) {
    drawn = scene.Service<RenderSystem>().Render(**renderer);
    // GL may return before the drawing is done; without this wait the time could cover little more
    // than issuing the commands.
    glFinish();
  }
  state.counters["cameras"] = drawn;
  state.counters["particles"] = alive;
}
// The run without effect cameras is the floor to subtract from the others; its texture size goes
// unused. The last size has 518,400 pixels against 65,536, about eight times as many, which shows
// how the cost follows the area filled.
BENCHMARK(BM_EffectCameras)
    ->Args({0, 256, 256})
    ->Args({20, 256, 256})
    ->Args({20, 540, 960})
    ->Unit(benchmark::kMillisecond);

} // namespace
