// Frame time of the renderer on an offscreen context (software GL on build machines: read the
// numbers as relative, not as a phone's).

#include "engine/render/Figure.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/ext/matrix_transform.hpp>

#include <cstdlib>

using namespace Engine;

namespace {

// The order of the members matters: they are destroyed in reverse, so the renderer goes before the
// context it was created on.
struct Stage {
  std::unique_ptr<GraphicsContext> context;
  std::unique_ptr<Renderer> renderer;
};

// On failure the benchmark is already marked as skipped with the error text, and the caller must
// return without using the stage, which may hold a context but no renderer.
bool OpenStage(benchmark::State& state, Stage& stage, int width, int height) {
  // Must come before the context is opened. The final 0 keeps a value already set in the
  // environment, so another driver can be chosen from outside.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ContextOptions options;
  options.kind = ContextKind::Offscreen;
  options.width = width;
  options.height = height;
  auto context = GraphicsContext::Open(options);
  if (!context) {
    state.SkipWithError(context.Error().c_str());
    return false;
  }
  // The stage takes ownership first, so the renderer is created against the context object that
  // will outlive it.
  stage.context = std::move(*context);
  auto renderer = Renderer::Create(*stage.context);
  if (!renderer) {
    state.SkipWithError(renderer.Error().c_str());
    return false;
  }
  stage.renderer = std::move(*renderer);
  return true;
}

RenderCamera Camera() {
  RenderCamera camera;
  camera.position = {0, 25, -30};
  camera.rotation = RenderCamera::LookRotation(camera.position, {0, 0, 10});
  return camera;
}

// Fills rows of 45 at a spacing of 1.2. With 2,000 cubes that is 44 full rows and one of 20,
// reaching z = 52.8. All share one material and one batch.
InstancedBatch Cubes(int count) {
  InstancedBatch batch;
  batch.material = Material::Opaque({0.7f, 0.5f, 0.3f, 1});
  batch.castShadow = true;
  // An odd side centres the rows on x = 0: 45 / 2 is 22 in integers, so x runs from -26.4 to 26.4.
  const int side = 45;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 p(static_cast<float>(i % side - side / 2) * 1.2f, 0.5f, static_cast<float>(i / side) * 1.2f);
    batch.transforms.push_back(glm::translate(glm::mat4(1), p));
  }
  return batch;
}

DrawItem Ground() {
  DrawItem ground;
  ground.mesh = MeshKind::Plane;
  ground.material = Material::Opaque({0.4f, 0.6f, 0.3f, 1});
  ground.model = glm::scale(glm::mat4(1), {200, 1, 200});
  return ground;
}

// glFinish makes each iteration pay for the whole frame, not just for queueing it.
void BM_InstancedCubes(benchmark::State& state) {
  Stage stage;
  if (!OpenStage(state, stage, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)))) return;
  DrawList list;
  list.items.push_back(Ground());
  list.batches.push_back(Cubes(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    // The camera is rebuilt on each pass, but the draw list isn't, so building the cubes stays out
    // of the timing.
    stage.renderer->Render(Camera(), list);
    glFinish();
  }
  // These are the figures of the last frame, not an average over the run.
  state.counters["drawCalls"] = stage.renderer->LastStats().drawCalls;
}
// Arguments are cube count, width and height. The second size has four times the pixels with the
// same cubes, so the gap between the two shows the cost of filling pixels.
BENCHMARK(BM_InstancedCubes)->Args({2000, 540, 960})->Args({2000, 1080, 1920})->Unit(benchmark::kMillisecond);

// The mixed scene of the sandbox's budget: 2,000 boxes, 1,000 particles and 20 figures.
void BM_MixedScene(benchmark::State& state) {
  Stage stage;
  if (!OpenStage(state, stage, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) return;
  DrawList list;
  list.items.push_back(Ground());
  list.batches.push_back(Cubes(2000));
  FigureLook look{Material::Opaque({0.2f, 0.4f, 0.9f, 1}), Material::Opaque({0.9f, 0.8f, 0.6f, 1}),
                  Material::Opaque({0.1f, 0.3f, 0.7f, 1})};
  for (int i = 0; i < 20; ++i) {
    FigurePose pose;
    // The figures stand in a line from x = -15 to 13.5, in steps of 1.5.
    pose.root = glm::translate(glm::mat4(1), {static_cast<float>(i - 10) * 1.5f, 1, 2});
    AppendFigure(list, pose, look);
  }
  ParticleSettings settings;
  // At 1,000 a second and a lifetime of 2 seconds the emitter would head for 2,000 particles, so
  // the cap of 1,000 is what sets the load.
  settings.maxParticles = 1000;
  settings.emissionRate = 1000;
  settings.lifetime = 2;
  settings.coneAngle = 40;
  ParticleEmitter particles(settings);
  particles.SetEmitter({0, 1, 8});
  particles.Play();
  // Two simulated seconds bring the emitter up to its load before timing starts.
  for (int i = 0; i < 120; ++i) particles.Simulate(1.f / 60);
  // The list keeps a pointer, so the emitter must stay in scope while the list is drawn, and each
  // Simulate shows in the next Render without rebuilding the list.
  list.particles.push_back(&particles);
  for (auto _ : state) {
    particles.Simulate(1.f / 60);
    stage.renderer->Render(Camera(), list);
    glFinish();
  }
  state.counters["particles"] = stage.renderer->LastStats().particles;
}
BENCHMARK(BM_MixedScene)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The parts of the mixed scene on their own, to see which one costs.
void BM_SceneParts(benchmark::State& state) {
  Stage stage;
  if (!OpenStage(state, stage, 540, 960)) return;
  DrawList list;
  list.items.push_back(Ground());
  ParticleSettings settings;
  settings.maxParticles = 1000;
  settings.emissionRate = 1000;
  settings.lifetime = 2;
  settings.coneAngle = 40;
  ParticleEmitter particles(settings);
  // Argument 0 draws the figures and any other value the particles. The ground is in both, so
  // neither result is the bare cost of its part.
  if (state.range(0) == 0) {
    FigureLook look{Material::Opaque({0.2f, 0.4f, 0.9f, 1}), Material::Opaque({0.9f, 0.8f, 0.6f, 1}),
                    Material::Opaque({0.1f, 0.3f, 0.7f, 1})};
    for (int i = 0; i < 20; ++i) {
      FigurePose pose;
      pose.root = glm::translate(glm::mat4(1), {static_cast<float>(i - 10) * 1.5f, 1, 2});
      AppendFigure(list, pose, look);
    }
    state.SetLabel("20 figures");
  } else {
    particles.SetEmitter({0, 1, 8});
    particles.Play();
    for (int i = 0; i < 120; ++i) particles.Simulate(1.f / 60);
    list.particles.push_back(&particles);
    state.SetLabel("1000 particles");
  }
  // Nothing is simulated here, unlike in BM_MixedScene: the particles stay frozen after the
  // warm-up and only their drawing is timed.
  for (auto _ : state) {
    stage.renderer->Render(Camera(), list);
    glFinish();
  }
}
BENCHMARK(BM_SceneParts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ParticleSimulate(benchmark::State& state) {
  ParticleSettings settings;
  settings.maxParticles = 1000;
  settings.emissionRate = 1000;
  // A lifetime of 1 second at 1,000 a second balances births and deaths near the cap, so a step
  // both emits and retires about 17 particles.
  settings.lifetime = 1;
  ParticleEmitter particles(settings);
  particles.Play();
  // The warm-up lasts twice the lifetime, so particles are already expiring when timing begins. No
  // stage is opened, as nothing is drawn.
  for (int i = 0; i < 120; ++i) particles.Simulate(1.f / 60);
  for (auto _ : state) particles.Simulate(1.f / 60);
  state.counters["alive"] = particles.AliveCount();
}
BENCHMARK(BM_ParticleSimulate)->Unit(benchmark::kMicrosecond);

} // namespace
