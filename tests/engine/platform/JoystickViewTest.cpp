// The on-screen joystick as drawn on an offscreen screen, frame by frame, under scripted fingers:
// the ring appears where the finger lands, the knob follows it inside the ring, and both fade
// away after the release.

#include "engine/platform/JoystickView.h"
#include "engine/input/InputSystem.h"
#include "engine/input/JoystickControl.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

#include "support/OffscreenGl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace Engine;

namespace {

// The script's coordinates and the pixels probed below share this 270 by 480 grid, so a new size
// or radius means checking the probes again.
constexpr int kWidth = 270, kHeight = 480;
constexpr float kRadius = 60;
const glm::vec4 kClear{0.1f, 0.3f, 0.1f, 1};

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Owns a running scene and the GL objects that draw it. A test starts from the same finger script
// with no frame drawn yet, once per graphics API.
class JoystickViewTest : public ::testing::TestWithParam<GraphicsApi> {
protected:
  void SetUp() override {
    auto gl = TestSupport::OpenOffscreenGl(GetParam(), kWidth, kHeight);
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    context = std::move(gl->context);
    renderer = std::move(gl->renderer);
    auto created = UiRenderer::Create(*renderer, CROPFIRE_DATA_DIR);
    ASSERT_TRUE(created.Ok()) << created.Error();
    ui = std::move(*created);

    runtime = std::make_unique<Runtime>(RuntimeSettings{CROPFIRE_DATA_DIR});
    ASSERT_TRUE(Platform::Install(*runtime, PlatformOptions{true}).Ok());
    // The finger lands at (80, 200), drags straight up far past the ring, and lets go on frame 20.
    auto script = ScriptedInput::Parse("2f pointer down 80 200\n"
                                       "4f pointer move 80 230\n"
                                       "8f pointer move 80 420\n"
                                       "20f pointer up 80 420\n");
    ASSERT_TRUE(script.Ok()) << script.Error();
    // SetSource is given ownership of the script. A later call replaces it, as the key test does
    // before it draws a frame.
    InputSystem::Install(*runtime).SetSource(std::make_unique<ScriptedInput>(std::move(script.Value())));

    Scene& scene = runtime->ActiveScene();
    GameObject& stick = scene.CreateObject("joystick");
    JoystickSettings settings;
    settings.radius = kRadius;
    stick.AddComponent<JoystickControl>().SetSettings(settings);
    GameObject& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    // Borrowed: the canvas object owns the component, so the pointer is valid only until TearDown
    // resets the runtime.
    view = &canvas.AddComponent<JoystickView>();
  }

  // Goes in the reverse order of SetUp: the UI renderer was made from the renderer, and the
  // renderer works in the context, which must therefore go last. The screen size is static and
  // outlives the fixture, so it is set to a fixed value for tests that follow in the same process.
  void TearDown() override {
    runtime.reset();
    ui.reset();
    renderer.reset();
    context.reset();
    UiScreen::SetSize({1080, 1920});
  }

  // Runs frames up to and including `frame` (0-based), drawing each one as a window would.
  void DrawThrough(int frame) {
    // The count carries over between calls: after DrawThrough(1), a call with 12 runs frames 2 to
    // 12, eleven in all. An index already passed runs nothing and only reads the pixels again.
    while (drawn <= frame) {
      runtime->Frame();
      RenderCamera camera;
      camera.clearColor = kClear;
      // The draw list is empty, but this still clears the screen to kClear, wiping the last frame
      // before the UI is drawn on top.
      renderer->Render(camera, DrawList{});
      runtime->ActiveScene().Service<UiSystem>().Draw(*ui);
      ++drawn;
    }
    pixels = renderer->ReadPixels();
  }

  Rgb Pixel(int x, int y) const {
    // Four bytes per pixel, rows counted from the bottom like the finger's y: (80, 200) starts at
    // byte (200 * 270 + 80) * 4 = 216320. The point must lie on the screen, and DrawThrough must
    // have filled the pixels first.
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  static bool Bright(Rgb c) { return c.r > 170 && c.g > 170 && c.b > 170; }
  // kClear in bytes: 0.1 * 255 = 25.5 and 0.3 * 255 = 76.5, rounded up. NearRgb's slack of 3
  // covers a driver that rounds the other way.
  Rgb Background() const { return {26, 77, 26}; }
  static bool NearRgb(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
  }
  int PixelsUnlikeBackground() const {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (!NearRgb(Pixel(x, y), Background())) ++count;
    return count;
  }

  std::unique_ptr<GraphicsContext> context;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<UiRenderer> ui;
  std::unique_ptr<Runtime> runtime;
  JoystickView* view = nullptr;
  std::vector<std::uint8_t> pixels;
  int drawn = 0;
};

TEST_P(JoystickViewTest, RingWhereTheFingerLandsKnobInsideItThenNothingAfterTheFade) {
  DrawThrough(1);
  EXPECT_EQ(PixelsUnlikeBackground(), 0) << "nothing before a finger lands";

  DrawThrough(12); // held, the finger 220 px above the origin
  ASSERT_EQ(view->ShownAlpha(), 1.0f);
  EXPECT_TRUE(Bright(Pixel(80 + static_cast<int>(kRadius), 200))) << "the ring's right edge";
  EXPECT_TRUE(Bright(Pixel(80 - static_cast<int>(kRadius), 200))) << "the ring's left edge";
  // The knob's travel is cut from 220 px to the radius of 60, which puts its centre at (80, 260).
  EXPECT_TRUE(Bright(Pixel(80, 200 + static_cast<int>(kRadius)))) << "the knob, held at the ring's top";
  EXPECT_FALSE(Bright(Pixel(80, 200))) << "the ring's middle shows the darker base";
  EXPECT_TRUE(NearRgb(Pixel(80, 420), Background())) << "the knob stays within the ring, not under the finger";
  EXPECT_TRUE(NearRgb(Pixel(230, 200), Background()));
  EXPECT_TRUE(NearRgb(Pixel(80, 40), Background()));
  const int heldInk = PixelsUnlikeBackground();
  EXPECT_GT(heldInk, 3000);

  DrawThrough(24); // released on frame 20: fading
  EXPECT_GT(view->ShownAlpha(), 0.0f);
  EXPECT_LT(view->ShownAlpha(), 1.0f);
  EXPECT_GT(PixelsUnlikeBackground(), 1000) << "still there, fainter, where it was";
  // The same spot passed Bright while held; with the lower alpha, the green behind shows through
  // and pulls it under the threshold of 170.
  EXPECT_FALSE(Bright(Pixel(80 + static_cast<int>(kRadius), 200)));

  DrawThrough(40); // 0.25 s after the release and more
  EXPECT_EQ(view->ShownAlpha(), 0.0f);
  EXPECT_EQ(PixelsUnlikeBackground(), 0) << "nothing left after the fade";
}

TEST_P(JoystickViewTest, KeysSteerWithoutShowingAStick) {
  auto script = ScriptedInput::Parse("0f key down W\n");
  ASSERT_TRUE(script.Ok()) << script.Error();
  // Replaces the finger script before a frame has run, so no pointer goes down and only the W key
  // steers.
  InputSystem::Install(*runtime).SetSource(std::make_unique<ScriptedInput>(std::move(script.Value())));
  DrawThrough(5);
  const JoystickControl* control = runtime->ActiveScene().FindFirst<JoystickControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_GT(control->Vertical(), 0.5f);
  EXPECT_EQ(PixelsUnlikeBackground(), 0);
}

INSTANTIATE_TEST_SUITE_P(Apis, JoystickViewTest, ::testing::Values(GraphicsApi::Desktop, GraphicsApi::Gles),
                         TestSupport::ApiName);

} // namespace
