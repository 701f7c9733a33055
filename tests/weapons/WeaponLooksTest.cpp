// What a player sees of the eight kinds: each shipped member drawn alone, once with what it holds
// (the objects its figure carries) and once without. The held weapon must cover a fair part of the
// picture, and no two kinds may look alike in it: their weapons differ in colour or in size.

#include "game/GameTypes.h"

#include "engine/animation/Figure.h"
#include "engine/data/ResourceStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"

#include "support/OffscreenGl.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 240;

// The weapon as drawn: how many pixels it changes and their mean colour.
struct Look {
  std::string kind;
  int pixels = 0;
  glm::vec3 color{0.0f};
};

class WeaponLooks : public ::testing::Test {
protected:
  void SetUp() override {
    auto gl = TestSupport::OpenOffscreenGl(Engine::GraphicsApi::Desktop, kWidth, kHeight);
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    _gl = std::move(gl.Value());
    RegisterGameTypes();
  }
  void TearDown() override {
    _gl.renderer.reset(); // before the context it draws with
    _gl.context.reset();
  }

  // The member of templates/squad/<kind>.json at the origin, seen from its front right at chest
  // height, drawn with and without what its figure holds.
  Look LookOf(const std::string& kind) {
    Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
    Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
    Engine::Scene& scene = runtime.ActiveScene();
    Engine::GameObject& eye = scene.CreateObject("Eye");
    eye.GetTransform().SetPosition({1.6f, 1.5f, 1.9f});
    eye.GetTransform().LookAt({0.1f, 1.15f, 0.2f});
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.clearColor = {0.5f, 0.5f, 0.5f, 1};
    camera.fieldOfView = 40;
    Engine::GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Engine::Light>();
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>("templates/squad/" + kind + ".json");
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    if (!loaded.Ok()) return {};
    Engine::GameObject* member = Engine::Instantiate(*loaded.Value());
    for (int i = 0; i < 3; ++i) runtime.Frame(1.0 / 60.0);
    const std::vector<std::uint8_t> armed = Draw(runtime);
    for (const Engine::FigureAttachment& held : member->GetComponent<Engine::Figure>()->_attachments)
      if (Engine::GameObject* object = held.object.Get()) object->SetActive(false);
    runtime.Frame(1.0 / 60.0);
    const std::vector<std::uint8_t> bare = Draw(runtime);

    Look look{kind};
    glm::vec3 sum(0.0f);
    for (std::size_t i = 0; i + 3 < armed.size(); i += 4) {
      int change = 0;
      for (std::size_t c = 0; c < 3; ++c) change += std::abs(armed[i + c] - bare[i + c]);
      if (change < 30) continue;
      ++look.pixels;
      sum += glm::vec3(armed[i], armed[i + 1], armed[i + 2]) / 255.0f;
    }
    if (look.pixels > 0) look.color = sum / static_cast<float>(look.pixels);
    return look;
  }

  std::vector<std::uint8_t> Draw(Engine::Runtime& runtime) {
    EXPECT_EQ(runtime.ActiveScene().Service<Engine::RenderSystem>().Render(*_gl.renderer), 1);
    return _gl.renderer->ReadPixels();
  }

  TestSupport::OffscreenGl _gl;
};

TEST_F(WeaponLooks, EveryKindHoldsAWeaponOfItsOwnThatShows) {
  std::vector<Look> looks;
  for (const char* kind :
       {"crossbow", "double_pistol", "rifle", "machine_gun", "laser", "shotgun", "flamethrower", "grenade_launcher"})
    looks.push_back(LookOf(kind));
  for (const Look& look : looks)
    EXPECT_GT(look.pixels, kWidth * kHeight / 100) << look.kind << " holds nothing one can see";
  for (std::size_t a = 0; a < looks.size(); ++a)
    for (std::size_t b = a + 1; b < looks.size(); ++b) {
      const float colour = glm::distance(looks[a].color, looks[b].color);
      const float size = std::abs(static_cast<float>(looks[a].pixels - looks[b].pixels)) /
                         static_cast<float>(std::max(looks[a].pixels, looks[b].pixels));
      EXPECT_TRUE(colour > 0.06f || size > 0.25f) << looks[a].kind << " and " << looks[b].kind
                                                  << " look alike: colour apart by " << colour << ", size by " << size;
    }
}

} // namespace
