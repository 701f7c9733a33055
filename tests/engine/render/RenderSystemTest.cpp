/*
 * Builds small scenes and checks what RenderSystem makes of them. Collect gathers the enabled
 * components of active objects into a draw list; Render draws the scene for its cameras and
 * returns how many it drew. The first tests need no GL, while the rest run on an offscreen context
 * for each API and compare pixels. There, Read must follow a Render and come before Centre and
 * Pixel, which look at the last image read.
 */
#include "RenderTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/ComponentRegistry.h"

using namespace Engine;
using RenderTest::Near;

namespace {

TEST(RenderSystemTest, CollectsActiveRenderersLightAndParticles) {
  Scene scene("render");
  GameObject& box = scene.CreateObject("box");
  box.GetTransform().SetPosition({1, 2, 3});
  box.SetLayer(5);
  auto& renderer = box.AddComponent<MeshRenderer>();
  renderer.mesh = MeshKind::Sphere;
  renderer.material.baseColor = {1, 0, 0, 1};
  GameObject& hidden = scene.CreateObject("hidden");
  hidden.AddComponent<MeshRenderer>();
  // Collect must skip this object, or the list would hold two items.
  hidden.SetActive(false);
  GameObject& sun = scene.CreateObject("sun");
  // A quarter turn about +X takes forward, +Z, to -Y, straight down.
  sun.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0)));
  sun.AddComponent<Light>().intensity = 0.5f;
  GameObject& sparks = scene.CreateObject("sparks");
  sparks.AddComponent<ParticleSystem>();

  const DrawList& list = scene.Service<RenderSystem>().Collect();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].mesh, MeshKind::Sphere);
  EXPECT_EQ(list.items[0].layer, 5u);
  EXPECT_EQ(glm::vec3(list.items[0].model[3]), glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(list.light.intensity, 0.5f);
  EXPECT_NEAR(list.light.direction.y, -1, 1e-5) << "the light shines along its forward, turned down";
  ASSERT_EQ(list.particles.size(), 1u);

  // Here the object stays active and only its component is switched off, which must also keep it
  // out of the list.
  renderer.SetEnabled(false);
  EXPECT_TRUE(scene.Service<RenderSystem>().Collect().items.empty());
}

TEST(RenderSystemTest, ComponentsAreRegisteredByName) {
  RegisterRenderTypes();
  for (const char* name : {"MeshRenderer", "Camera", "Light", "ParticleSystem"})
    EXPECT_TRUE(ComponentRegistry::Has(name)) << name;
}

class RenderSystemGlTest : public RenderTest::OffscreenTest {};

TEST_P(RenderSystemGlTest, CamerasDrawTheSceneRenderTexturesFirst) {
  Scene scene("render");
  GameObject& box = scene.CreateObject("box");
  auto& renderer = box.AddComponent<MeshRenderer>();
  renderer.material.baseColor = {1, 0, 0, 1};
  renderer.material.emission = {1, 0, 0};
  // Fog would mix its own colour into the box and upset the comparison with pure red.
  scene.Service<RenderSystem>().List().fog.enabled = false;

  GameObject& main = scene.CreateObject("main camera");
  main.GetTransform().SetPosition({0, 0, -4});
  auto& screen = main.AddComponent<Camera>();
  screen.clearColor = {0, 0, 1, 1};
  GameObject& effect = scene.CreateObject("effect camera");
  effect.GetTransform().SetPosition({0, 0, -4});
  auto& offscreen = effect.AddComponent<Camera>();
  offscreen.clearColor = {0, 1, 0, 1};
  // The handle belongs to the renderer that made it, so the same one must draw and read it.
  offscreen.target = Renderer().CreateRenderTexture(32, 32);
  offscreen.cullingMask = 0; // sees nothing but its clear colour

  EXPECT_EQ(scene.Service<RenderSystem>().Render(Renderer()), 2);
  Read();
  EXPECT_TRUE(Near(Centre(), {255, 0, 0, 255}, 20));
  // The unit box, seen from 4 units away, does not reach the corner, so the clear colour shows
  // there.
  EXPECT_TRUE(Near(Pixel(0, 0), {0, 0, 255, 255}));
  Read(offscreen.target);
  EXPECT_TRUE(Near(Centre(), {0, 255, 0, 255}));
}

// A camera that asks for an image by size draws into it through whichever renderer draws the frame;
// another renderer gets an image of its own rather than the first one's handle.
TEST_P(RenderSystemGlTest, ARenderTextureAskedBySizeIsMadeByTheRendererThatDraws) {
  Scene scene("render");
  GameObject& box = scene.CreateObject("box");
  auto& renderer = box.AddComponent<MeshRenderer>();
  renderer.material.emission = {1, 0, 0};
  renderer.material.baseColor = {1, 0, 0, 1};
  scene.Service<RenderSystem>().List().fog.enabled = false;
  GameObject& effect = scene.CreateObject("effect camera");
  effect.GetTransform().SetPosition({0, 0, -4});
  auto& camera = effect.AddComponent<Camera>();
  camera.clearColor = {0, 0, 0, 0};
  // Only the size is given here. No renderer has drawn the image yet, which is why DrawnBy is
  // false below and turns true after Render.
  camera.renderTextureSize = {48, 40};
  const std::shared_ptr<RenderTexture> image = camera.TargetTexture();
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(camera.Offscreen());
  EXPECT_FALSE(image->DrawnBy(Renderer()));

  EXPECT_EQ(scene.Service<RenderSystem>().Render(Renderer()), 1);
  EXPECT_TRUE(image->DrawnBy(Renderer()));
  const RenderTargetHandle target = image->Target(Renderer());
  EXPECT_EQ(Renderer().TargetSize(target), glm::ivec2(48, 40));
  Read(target);
  EXPECT_TRUE(Near(Centre(), {255, 0, 0, 255}, 20));
  EXPECT_TRUE(Near(Pixel(0, 0), {0, 0, 0, 0})) << "cleared to transparent";
  // Asking again must return the same handle; a new image would not hold what was just drawn.
  EXPECT_EQ(image->Target(Renderer()), target) << "made once per renderer";

  // A second renderer in the same context, told apart by its Id. The image keeps a target per
  // renderer, so it counts as undrawn here and gets another target of the same size once this
  // renderer draws.
  auto other = Engine::Renderer::Create(Context());
  ASSERT_TRUE(other.Ok()) << other.Error();
  EXPECT_NE((*other)->Id(), Renderer().Id());
  EXPECT_FALSE(image->DrawnBy(**other));
  scene.Service<RenderSystem>().Render(**other);
  EXPECT_TRUE(image->DrawnBy(**other));
  EXPECT_EQ((*other)->TargetSize(image->Target(**other)), glm::ivec2(48, 40));
}

INSTANTIATE_TEST_SUITE_P(Apis, RenderSystemGlTest, ::testing::Values(GraphicsApi::Desktop, GraphicsApi::Gles),
                         RenderTest::ApiName);

} // namespace
