// What the shipped collectables look like: the coin, the heal bonus and the power-up point drawn
// offscreen against a plain sky, each checked for its colour where it stands, and their models
// turning and bobbing. Set CROPFIRE_COLLECTABLES_SHOT=/path/shot.png to keep the picture.

#include "CollectablesScene.h"

#include "support/OffscreenGl.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"

#include <cstdlib>
#include <functional>

using namespace CollectablesTest;

namespace {

constexpr int kWidth = 270, kHeight = 480;

class Look : public CollectablesScene {};

TEST_F(Look, TheCoinIsGoldTheBonusGreenAndThePointGlowingBlueAndTheyMove) {
  auto gl = TestSupport::OpenOffscreenGl(Engine::GraphicsApi::Gles, kWidth, kHeight);
  ASSERT_TRUE(gl.Ok()) << gl.Error();
  Engine::Destroy(*scene.FindObject("Ground"));
  Engine::GameObject& eye = scene.CreateObject("Camera");
  eye.GetTransform().SetPosition({0, 0.6f, -4});
  auto& camera = eye.AddComponent<Engine::Camera>();
  camera.fieldOfView = 50;
  camera.clearColor = {0.1f, 0.1f, 0.12f, 1};
  Engine::GameObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetRotation(Engine::Transform::EulerToQuat({50, 20, 0}));
  sun.AddComponent<Engine::Light>();
  // Held in the air: no ground to land on.
  auto hold = [](Engine::GameObject& object) {
    object.GetComponent<Engine::Rigidbody>()->SetUseGravity(false);
    return &object;
  };
  Engine::GameObject* coin = hold(Spawn("templates/collectables/coin.json", {-0.75f, 0, 0}));
  hold(Spawn("templates/collectables/bonus.json", {0, 0, 0}));
  hold(Spawn("templates/collectables/xp_point.json", {0.75f, 0, 0}));

  Engine::Transform* spin = coin->GetTransform().Find("Model/Spin");
  Engine::Transform* model = coin->GetTransform().Find("Model");
  ASSERT_TRUE(spin && model);
  Frames(3);
  const glm::quat turnedBefore = spin->LocalRotation();
  const float heightBefore = model->LocalPosition().y;
  Frames(20);
  EXPECT_GT(std::abs(glm::dot(turnedBefore, spin->LocalRotation())), 0.0f);
  EXPECT_LT(std::abs(glm::dot(turnedBefore, spin->LocalRotation())), 0.99f) << "the coin turns";
  EXPECT_GT(model->LocalPosition().y - heightBefore, 0.02f) << "and bobs";

  ASSERT_GT(scene.Service<Engine::RenderSystem>().Render(*gl->renderer), 0);
  if (const char* keep = std::getenv("CROPFIRE_COLLECTABLES_SHOT")) {
    ASSERT_TRUE(gl->renderer->SaveScreenshot(keep).Ok());
  }
  const std::vector<std::uint8_t> pixels = gl->renderer->ReadPixels();
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
  // Pixels of a colour in a third of the screen (left, middle, right), in its middle band.
  auto count = [&](int third, const std::function<bool(int, int, int)>& is) {
    int n = 0;
    for (int y = kHeight / 3; y < 2 * kHeight / 3; ++y)
      for (int x = third * kWidth / 3; x < (third + 1) * kWidth / 3; ++x) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        n += is(p[0], p[1], p[2]) ? 1 : 0;
      }
    return n;
  };
  const auto gold = [](int r, int g, int b) { return r > 190 && g > 120 && b < 90 && r > g; };
  const auto green = [](int r, int g, int b) { return g > 140 && g > r + 50 && g > b + 30; };
  const auto blue = [](int r, int /*g*/, int b) { return b > 170 && b > r + 40; };
  EXPECT_GT(count(0, gold), 300) << "a gold coin on the left";
  EXPECT_GT(count(1, green), 300) << "a green cross in the middle";
  EXPECT_GT(count(2, blue), 300) << "a blue glow on the right";
  EXPECT_LT(count(0, green) + count(0, blue), 50);
  EXPECT_LT(count(1, gold) + count(1, blue), 50);
  EXPECT_LT(count(2, gold) + count(2, green), 50);
}

} // namespace
