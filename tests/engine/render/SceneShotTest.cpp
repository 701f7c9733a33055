// A little lit scene (ground, crates, crops, figures, a spark burst, fog), checked by probes.
// Set CROPFIRE_RENDER_SHOT=/path/shot.png to keep the picture and look at it.

#include "RenderTestSupport.h"

#include "engine/render/Figure.h"
#include "engine/render/ParticleEmitter.h"

#include <glm/ext/matrix_transform.hpp>

#include <cmath>
#include <cstdlib>

using namespace Engine;
using RenderTest::Rgba;

namespace {

class SceneShotTest : public RenderTest::OffscreenTest {};

// Builds the scene and also advances the emitter it is given. The returned list keeps a pointer to
// that emitter, so the caller must keep it alive for as long as the list is drawn.
DrawList LittleScene(ParticleEmitter& sparks) {
  DrawList list;
  // The fog colour equals the clear colour set in Overview, so distant ground melts into the sky
  // without a visible edge.
  list.fog = {true, {0.72f, 0.82f, 0.92f}, 18, 70};

  DrawItem ground;
  ground.mesh = MeshKind::Plane;
  ground.material = Material::Opaque({0.42f, 0.62f, 0.30f, 1});
  ground.model = glm::scale(glm::mat4(1), {200, 1, 200});
  list.items.push_back(ground);

  // Crates on the left, a few stacked.
  const glm::vec3 crates[] = {{-2.2f, 0.5f, 4}, {-3.3f, 0.5f, 4.6f}, {-2.7f, 1.5f, 4.3f}, {2.8f, 0.5f, 9}};
  for (const glm::vec3& p : crates) {
    DrawItem crate;
    crate.material = Material::Opaque({0.72f, 0.50f, 0.28f, 1});
    // Each crate turns about its own centre by an angle taken from its x, so they don't line up: x
    // = -2.2 gives -0.66 radians, about -38 degrees.
    crate.model = glm::rotate(glm::translate(glm::mat4(1), p), p.x * 0.3f, glm::vec3(0, 1, 0));
    crate.castShadow = true;
    list.items.push_back(crate);
  }

  // A field of crops: one instanced batch.
  InstancedBatch crops;
  crops.mesh = MeshKind::Cone;
  crops.material = Material::Opaque({0.95f, 0.78f, 0.22f, 1});
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 6; ++col) {
      // Puts 48 cones in one batch, from x = 1.5 to 5.0 and z = 12 to 18.3. Their centre height of
      // 0.3 is half the 0.6 scale.
      const glm::vec3 p(1.5f + static_cast<float>(col) * 0.7f, 0.3f, 12 + static_cast<float>(row) * 0.9f);
      crops.transforms.push_back(glm::scale(glm::translate(glm::mat4(1), p), {0.35f, 0.6f, 0.35f}));
    }
  list.batches.push_back(crops);

  // A glassy water trough and a glowing lamp.
  DrawItem water;
  water.material = Material::Transparent({0.3f, 0.6f, 0.95f, 0.55f});
  water.model = glm::scale(glm::translate(glm::mat4(1), {-1.2f, 0.25f, 8}), {2, 0.5f, 0.8f});
  list.items.push_back(water);
  DrawItem lamp;
  lamp.mesh = MeshKind::Sphere;
  lamp.material = Material::Opaque({1, 0.9f, 0.6f, 1});
  lamp.material.emission = {0.6f, 0.45f, 0.1f};
  lamp.model = glm::scale(glm::translate(glm::mat4(1), {-3.5f, 2.5f, 9}), glm::vec3(0.5f));
  lamp.castShadow = true;
  list.items.push_back(lamp);
  DrawItem post;
  post.mesh = MeshKind::Cylinder;
  post.material = Material::Opaque({0.35f, 0.33f, 0.32f, 1});
  post.model = glm::scale(glm::translate(glm::mat4(1), {-3.5f, 1.1f, 9}), {0.12f, 1.1f, 0.12f});
  list.items.push_back(post);

  // Three figures: standing, running, fallen.
  FigureLook blue{Material::Opaque({0.20f, 0.45f, 0.90f, 1}), Material::Opaque({0.96f, 0.80f, 0.65f, 1}),
                  Material::Opaque({0.16f, 0.30f, 0.65f, 1})};
  FigurePose standing;
  standing.root = glm::translate(glm::mat4(1), {0, 0, 3});
  AppendFigure(list, standing, blue);

  FigureLook red{Material::Opaque({0.90f, 0.25f, 0.20f, 1}), blue.head, Material::Opaque({0.55f, 0.15f, 0.12f, 1})};
  FigurePose running;
  running.root = glm::rotate(glm::translate(glm::mat4(1), {1.6f, 0, 6}), glm::radians(-35.f), glm::vec3(0, 1, 0));
  // Joint angles are set bone by bone on top of the root. Each upper arm swings against the upper
  // leg on its own side, left -50 against 40 and right 45 against -35, which makes the pose read
  // as a run.
  running[FigureBone::Spine] = glm::angleAxis(glm::radians(12.f), glm::vec3(1, 0, 0));
  running[FigureBone::UpperArmLeft] = glm::angleAxis(glm::radians(-50.f), glm::vec3(1, 0, 0));
  running[FigureBone::LowerArmLeft] = glm::angleAxis(glm::radians(-60.f), glm::vec3(1, 0, 0));
  running[FigureBone::UpperArmRight] = glm::angleAxis(glm::radians(45.f), glm::vec3(1, 0, 0));
  running[FigureBone::LowerArmRight] = glm::angleAxis(glm::radians(-50.f), glm::vec3(1, 0, 0));
  running[FigureBone::UpperLegLeft] = glm::angleAxis(glm::radians(40.f), glm::vec3(1, 0, 0));
  running[FigureBone::LowerLegLeft] = glm::angleAxis(glm::radians(-20.f), glm::vec3(1, 0, 0));
  running[FigureBone::UpperLegRight] = glm::angleAxis(glm::radians(-35.f), glm::vec3(1, 0, 0));
  running[FigureBone::LowerLegRight] = glm::angleAxis(glm::radians(-70.f), glm::vec3(1, 0, 0));
  AppendFigure(list, running, red);

  FigureLook grey{Material::Opaque({0.5f, 0.5f, 0.5f, 1}), Material::Opaque({0.6f, 0.6f, 0.6f, 1}),
                  Material::Opaque({0.4f, 0.4f, 0.4f, 1})};
  FigurePose fallen;
  // Tips the figure by 88 degrees so that it lies almost flat, with the root lifted 0.15 off the
  // ground.
  fallen.root = glm::rotate(glm::translate(glm::mat4(1), {-0.8f, 0.15f, 11}), glm::radians(-88.f), glm::vec3(1, 0, 0));
  fallen[FigureBone::UpperArmLeft] = glm::angleAxis(glm::radians(-60.f), glm::vec3(0, 0, 1));
  fallen[FigureBone::UpperArmRight] = glm::angleAxis(glm::radians(70.f), glm::vec3(0, 0, 1));
  AppendFigure(list, fallen, grey, 0, false);

  // The emitter is placed before Play, which releases the burst, just above the crate at x = 2.8,
  // whose top is at y = 1.
  sparks.SetEmitter({2.8f, 1.2f, 9});
  sparks.Play();
  // Twelve steps make 0.2 s: long enough for the sparks to spread from the point where they start,
  // and well short of their 0.8 s lifetime, so they are still there to be drawn.
  for (int i = 0; i < 12; ++i) sparks.Simulate(1.f / 60);
  list.particles.push_back(&sparks);
  return list;
}

ParticleSettings Sparks() {
  ParticleSettings s;
  s.loop = false;
  // The single burst of 60 is the only source, so the picture depends on how long the emitter has
  // been simulated.
  s.emissionRate = 0;
  s.bursts = {{0, 60}};
  s.startSpeed = 4;
  s.speedJitter = 0.5f;
  s.coneAngle = 60;
  s.lifetime = 0.8f;
  s.startSize = 0.25f;
  s.endSize = 0.05f;
  s.additive = true;
  return s;
}

RenderCamera Overview() {
  RenderCamera camera;
  camera.position = {0, 5.5f, -5};
  // Looks down by 5 over a distance of 11, about 24 degrees, which fills most of the tall screen
  // with ground and leaves a strip of sky at the top.
  camera.rotation = RenderCamera::LookRotation(camera.position, {0, 0.5f, 6});
  camera.fieldOfView = 55;
  camera.clearColor = {0.72f, 0.82f, 0.92f, 1};
  return camera;
}

TEST_P(SceneShotTest, LittleSceneReadsAtPhoneSize) {
  // Declared before the list, which points to it, and therefore destroyed after it.
  ParticleEmitter sparks(Sparks());
  const DrawList list = LittleScene(sparks);
  Renderer().Render(Overview(), list);
  if (const char* path = std::getenv("CROPFIRE_RENDER_SHOT")) {
    ASSERT_TRUE(Renderer().SaveScreenshot(path).Ok());
  }
  Read();

  const Rgba sky = Pixel(Width / 2, Height - 2);
  // The clear colour in bytes: 0.72, 0.82 and 0.92 times 255 are about 184, 209 and 235. The
  // tolerance is tight because nothing is drawn over the sky here.
  EXPECT_TRUE(RenderTest::Near(sky, {184, 209, 235, 255}, 4)) << "sky at the top";
  const Rgba nearGround = Pixel(10, 10);
  EXPECT_GT(nearGround.g, nearGround.r + 20) << "green ground at the bottom";
  EXPECT_GT(nearGround.g, nearGround.b + 20);
  // Toward the horizon the ground fades into the fog colour.
  const Rgba horizon = Pixel(5, Height / 2 + 95);
  // Blue is compared because ground (0.30) and fog (0.92) differ most in it. Comparing the two
  // distances to the sky, not fixed values, keeps the check independent of the exact lighting.
  EXPECT_LT(std::abs(horizon.b - sky.b), std::abs(nearGround.b - sky.b));
  EXPECT_GT(Renderer().LastStats().particles, 0);
  // Four crates and the lamp ask for a shadow themselves, which makes five, so reaching six needs
  // a figure to cast one too.
  EXPECT_GE(Renderer().LastStats().shadowBlobs, 6);
}

INSTANTIATE_TEST_SUITE_P(Apis, SceneShotTest, ::testing::Values(GraphicsApi::Desktop, GraphicsApi::Gles),
                         RenderTest::ApiName);

} // namespace
