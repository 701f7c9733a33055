// The debug overlay as the window shows it: F3 (here from a scripted input file) turns on the
// outlines of physics shapes, the rays cast this frame and the frame's gizmo lines, drawn over the
// scene by every camera; off again, none of them is drawn. Checked on screenshots of both GL APIs.

#include "engine/platform/DebugOverlay.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include "support/OffscreenGl.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;

namespace {

constexpr glm::vec4 Magenta{1, 0, 1, 1};

class DebugOverlayShot : public ::testing::TestWithParam<GraphicsApi> {
protected:
  void SetUp() override {
    auto gl = TestSupport::OpenOffscreenGl(GetParam(), 270, 480);
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    _gl = std::move(gl.Value());
    Platform::RegisterTypes();
    _runtime = std::make_unique<Runtime>(RuntimeSettings{CROPFIRE_DATA_DIR});
    Platform::Install(*_runtime, PlatformOptions{true});
    Scene& scene = _runtime->ActiveScene();
    GameObject& eye = scene.CreateObject("camera");
    eye.GetTransform().SetPosition({0, 0, -6});
    eye.AddComponent<Camera>().clearColor = {0, 0, 0, 1};
    GameObject& crate = scene.CreateObject("crate");
    crate.GetTransform().SetPosition({-0.9f, -1, 0});
    crate.AddComponent<BoxCollider>().SetSize({1.2f, 1.2f, 1.2f});
  }

  void TearDown() override {
    _runtime.reset();
    _gl.renderer.reset(); // before the context it draws with
    _gl.context.reset();
  }

  // One frame as the window runs it: the frame, gizmos and a ray drawn during it, then the cameras.
  void Frame() {
    _runtime->Frame();
    DebugOverlay* overlay = DebugOverlay::Current();
    ASSERT_NE(overlay, nullptr);
    overlay->AddSphere({0.9f, -1, 0}, 0.6f, Magenta);
    // Across the top of the view, hitting nothing: drawn red when recorded.
    PhysicsScene::Of(_runtime->ActiveScene()).World().Raycast({-3, 2, 0}, {1, 0, 0}, 6, LayerMask::Everything());
    ASSERT_EQ(_runtime->ActiveScene().Service<RenderSystem>().Render(*_gl.renderer), 1);
    _pixels = _gl.renderer->ReadPixels();
  }

  // Pixels of the last frame within a small distance of `color`.
  int Count(glm::vec4 color) const {
    int count = 0;
    for (std::size_t i = 0; i + 3 < _pixels.size(); i += 4) {
      bool near = true;
      for (int c = 0; c < 3; ++c) near = near && std::abs(_pixels[i + c] - static_cast<int>(color[c] * 255)) <= 24;
      count += near ? 1 : 0;
    }
    return count;
  }

  TestSupport::OffscreenGl _gl;
  std::unique_ptr<Runtime> _runtime;
  std::vector<std::uint8_t> _pixels;
};

TEST_P(DebugOverlayShot, F3ShowsColliderOutlinesRaysAndGizmosAndHidesThemAgain) {
  auto script = ScriptedInput::Parse("1f key down F3\n2f key up F3\n3f key down F3\n");
  ASSERT_TRUE(script.Ok()) << script.Error();
  InputSystem::Install(*_runtime).SetSource(std::make_unique<ScriptedInput>(std::move(script.Value())));

  struct Step {
    const char* when;
    bool shown;
  };
  for (const Step& step :
       {Step{"before F3", false}, Step{"after F3", true}, Step{"while on", true}, Step{"after F3 again", false}}) {
    SCOPED_TRACE(step.when);
    Frame();
    EXPECT_EQ(DebugOverlay::Current()->Enabled(), step.shown);
    const int outline = Count(PhysicsWorld::OutlineColors::Static);
    const int gizmo = Count(Magenta);
    const int ray = Count(DebugLine::Red);
    if (step.shown) {
      // A box outline is 12 edges of tens of pixels; the sphere three circles; the ray ~200 pixels.
      EXPECT_GT(outline, 100);
      EXPECT_GT(gizmo, 100);
      EXPECT_GT(ray, 100);
    } else {
      EXPECT_EQ(outline, 0);
      EXPECT_EQ(gizmo, 0);
      EXPECT_EQ(ray, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Apis, DebugOverlayShot, ::testing::Values(GraphicsApi::Desktop, GraphicsApi::Gles),
                         TestSupport::ApiName);

} // namespace
