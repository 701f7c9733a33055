/*
 * Draws small UI scenes into an offscreen target and checks them by reading back pixels and by the
 * counters for draw calls, uploads, vertex builds and layouts. A test fills the scene, calls
 * DrawFrame to clear to blue and draw the UI over it, and calls Read before it looks at any pixel,
 * because probes see the copy taken by the last Read. The scene and the GL objects are made anew
 * for each test, so counters are compared within one test only. The whole suite runs once per
 * graphics API.
 */
#include "UiGlFixture.h"

#include "engine/render/DrawList.h"
#include "engine/render/RenderCamera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/UiText.h"

#include <cstdlib>
#include <string>

using namespace Engine;
using UiTest::Near;
using UiTest::Rgb;

namespace {

constexpr Rgb kBlue{0, 0, 255};

class UiDrawTest : public UiTest::UiGlTest {
protected:
  void SetUp() override {
    UiGlTest::SetUp();
    // An ASSERT in the base SetUp returns from that function only, so without this check the scene
    // would be set up even though the renderer is missing.
    if (HasFatalFailure()) return;
    scene = std::make_unique<UiTest::UiScene>(glm::ivec2(Width, Height));
    scene->canvas->referenceResolution = {Width, Height}; // one canvas unit per pixel
  }
  void TearDown() override {
    // The scene goes first, while the renderers and the context it was drawn with still exist.
    scene.reset();
    UiGlTest::TearDown();
  }

  UiDrawStats DrawFrame() {
    // The clear is a pass of its own and must come first, since the UI blends over whatever the
    // target holds. Blue is the background the expected colours are worked out against.
    Clear({0, 0, 1, 1});
    return scene->Ui().Draw(*ui);
  }

  UiText& Label(const std::string& name, glm::vec2 min, glm::vec2 size, const std::string& text, float fontSize = 32) {
    auto& label = scene->Box(name, min, size).AddComponent<UiText>();
    label.text = text;
    label.fontSize = fontSize;
    return label;
  }

  // Bounds of the pixels close to a colour inside a region: min x, min y, max x, max y (-1 when none).
  glm::ivec4 Find(Rgb color, glm::ivec2 from, glm::ivec2 to, int tolerance = 40) const {
    // The region is half open: "from" is included and "to" is not, so {Width, Height} reaches the
    // last pixel without leaving the target.
    glm::ivec4 box(-1);
    for (int y = from.y; y < to.y; ++y)
      for (int x = from.x; x < to.x; ++x) {
        if (!Near(Pixel(x, y), color, tolerance)) continue;
        // The first hit replaces the -1 marker. Otherwise the minimum would stay at -1 whatever
        // was found.
        if (box.x < 0) box = {x, y, x, y};
        box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y)};
      }
    return box;
  }

  std::unique_ptr<UiTest::UiScene> scene;
};

TEST_P(UiDrawTest, ImageRoundedRectAndTextAppearWhereTheirRectanglesAre) {
  // Covers x 20 to 80 and y 20 to 60. The probes at x 18, x 82 and y 62 lie about two pixels
  // outside, so a small shift or a wrong size shows up.
  scene->Image("red", {20, 20}, {60, 40}).color = {1, 0, 0, 1};
  auto& rounded = scene->Box("rounded", {100, 20}, {100, 100}).AddComponent<RoundedImage>();
  rounded.color = {0, 1, 0, 1};
  // The lower left arc is centred at (130, 50). The probe at (102, 22) is 28 away on both axes,
  // about 39.6 in all, which is outside the radius of 30, while (150, 22) lies on the straight
  // part of the edge.
  rounded.SetRadius(30);
  UiText& hello = Label("hello", {20, 380}, {230, 60}, "Hello", 40);
  hello.horizontalAlign = UiHorizontalAlign::Right;
  UiText& coins = Label("coins", {20, 250}, {230, 60}, "<sprite name=\"coin\">25", 48);
  coins.color = {1, 1, 1, 1};

  const UiDrawStats stats = DrawFrame();
  Read();
  // The picture is saved only when the variable is set, so a normal run writes no file.
  if (const char* path = std::getenv("CROPFIRE_UI_SCREENSHOT")) {
    ASSERT_TRUE(renderer->SaveScreenshot(path).Ok());
  }

  EXPECT_TRUE(Near(Pixel(50, 40), {255, 0, 0}));
  EXPECT_TRUE(Near(Pixel(18, 40), kBlue)) << "left of the image";
  EXPECT_TRUE(Near(Pixel(82, 40), kBlue)) << "right of the image";
  EXPECT_TRUE(Near(Pixel(50, 62), kBlue)) << "above the image";

  EXPECT_TRUE(Near(Pixel(150, 70), {0, 255, 0})) << "rounded centre";
  EXPECT_TRUE(Near(Pixel(150, 22), {0, 255, 0})) << "middle of the bottom edge";
  EXPECT_TRUE(Near(Pixel(102, 22), kBlue)) << "the corner is cut off";
  EXPECT_TRUE(Near(Pixel(197, 117), kBlue)) << "the corner is cut off";

  // Searching from y 330 up leaves out the digits of the coin label, which are white too and sit
  // between 250 and 310.
  const glm::ivec4 text = Find({255, 255, 255}, {0, 330}, {Width, Height});
  ASSERT_GE(text.x, 0) << "white text drawn";
  EXPECT_GE(text.y, 380) << "inside its rectangle";
  EXPECT_LE(text.w, 440);
  EXPECT_GT(text.x, 100) << "right aligned: it starts well right of the rectangle's left";
  EXPECT_LE(text.z, 250);
  EXPECT_GE(text.z, 240) << "and ends at its right edge";
  EXPECT_GT(text.w - text.y, 20) << "40 units tall glyphs";

  // The coin colour and white differ by 215 in blue, far more than either tolerance, so the two
  // searches over this region cannot pick up each other's pixels. Starting at y 200 keeps the
  // green rectangle out.
  const glm::ivec4 coin = Find({255, 200, 40}, {0, 200}, {Width, 320}, 30);
  ASSERT_GE(coin.x, 0) << "the inline sprite shows the coin's colours";
  EXPECT_LE(coin.x, 30) << "at the start of the line";
  const glm::ivec4 digits = Find({255, 255, 255}, {0, 200}, {Width, 320});
  ASSERT_GE(digits.x, 0);
  EXPECT_GT(digits.x, coin.z) << "the digits follow the sprite";
  EXPECT_EQ(stats.drawCalls, 1) << "images, rounded rectangles, glyphs and sprites share one atlas page";
}

// The white image lies directly under the panel's group, the red one under both groups, so its
// alpha is 0.5 * 0.5 = 0.25.
TEST_P(UiDrawTest, CanvasGroupAlphaMultipliesEverythingBelow) {
  GameObject& panel = scene->Box("panel", {0, 0}, {Width, Height});
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  scene->Image("white", {0, 0}, {200, 200}, &panel).color = {1, 1, 1, 1};
  GameObject& inner = scene->Box("inner", {0, 0}, {100, 100}, &panel);
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  scene->Image("quarter", {0, 0}, {100, 100}, &inner).color = {1, 0, 0, 1};
  DrawFrame();
  Read();
  // Half white over blue: red and green are 0.5 * 255 = 128, and blue stays at 255 because both
  // layers have it full.
  EXPECT_TRUE(Near(Pixel(150, 150), {128, 128, 255}, 6)) << "white at half alpha over blue";
  // Red at a quarter over (half white over blue).
  EXPECT_TRUE(Near(Pixel(50, 50), {160, 96, 191}, 6));
}

TEST_P(UiDrawTest, ChangingNumberLabelRebuildsVerticesButNeverTheAtlas) {
  UiText& counter = Label("counter", {10, 400}, {250, 60}, "0");
  DrawFrame();
  // The counts are taken after the first draw, which is the one that packs and uploads the
  // characters for this font size.
  const int uploads = ui->TextureUploads();
  const int glyphs = ui->GlyphsRasterized();
  EXPECT_GE(uploads, 1);
  EXPECT_EQ(counter.LayoutCache().builds, 1);

  for (int frame = 1; frame <= 120; ++frame) {
    // The multiplier changes several digits per step and lets the number grow from four to six
    // digits (7919 to 950280), so the length of the text changes as well. The signs are there to
    // prove that they were packed in advance too.
    counter.SetText(std::to_string(frame * 7919) + " $-+.,:");
    DrawFrame();
  }
  EXPECT_EQ(ui->TextureUploads(), uploads) << "digits and signs were packed with the font size";
  EXPECT_EQ(ui->GlyphsRasterized(), glyphs);
  // One build for the initial "0" plus 120 changes.
  EXPECT_EQ(counter.LayoutCache().builds, 121) << "one vertex rebuild per change";

  DrawFrame();
  DrawFrame();
  EXPECT_EQ(counter.LayoutCache().builds, 121) << "an unchanged text keeps its vertices";

  counter.SetText("\xc3\xa9t\xc3\xa9"); // "été": a character outside the first range
  DrawFrame();
  // The new letter occurs twice in the string but costs one upload, and "t" was already packed.
  EXPECT_EQ(ui->TextureUploads(), uploads + 1) << "a new character is packed and uploaded once";
  DrawFrame();
  EXPECT_EQ(ui->TextureUploads(), uploads + 1);
}

TEST_P(UiDrawTest, ChangesBetweenDrawsShowOnTheNextDrawAndOnlyLayoutInputsLayOutAgain) {
  GameObject& panel = scene->Box("panel", {0, 0}, {Width, Height});
  auto& group = panel.AddComponent<CanvasGroup>();
  UiImage& box = scene->Image("box", {20, 20}, {60, 60}, &panel);
  box.color = {1, 0, 0, 1};
  UiText& label = Label("label", {10, 400}, {250, 60}, "1");
  UiSystem& system = scene->Ui();
  DrawFrame();
  const std::uint64_t first = system.LayoutCount();
  DrawFrame();
  Read();
  EXPECT_TRUE(Near(Pixel(50, 50), {255, 0, 0}));
  EXPECT_EQ(system.LayoutCount(), first) << "nothing changed";

  // Alpha counts as a layout input: changing it costs one layout, although no rectangle moves.
  group.alpha = 0;
  DrawFrame();
  Read();
  EXPECT_TRUE(Near(Pixel(50, 50), {0, 0, 255})) << "the group's alpha";
  EXPECT_EQ(system.LayoutCount(), first + 1);

  group.alpha = 1;
  // The box now covers x 120 to 180, so the probe moves to 150 and the old spot at 50 must show
  // the background again.
  box.GetComponent<RectTransform>()->anchoredPosition = {120, 20};
  DrawFrame();
  Read();
  EXPECT_TRUE(Near(Pixel(150, 50), {255, 0, 0})) << "moved";
  EXPECT_TRUE(Near(Pixel(50, 50), {0, 0, 255})) << "and gone from where it was";
  EXPECT_EQ(system.LayoutCount(), first + 2) << "two changes, one layout";

  box.color = {0, 1, 0, 1};
  label.SetText("22");
  DrawFrame();
  Read();
  EXPECT_TRUE(Near(Pixel(150, 50), {0, 255, 0}));
  // The glyphs themselves are not probed here. The text held in the cache tells which string the
  // vertices were last built from.
  EXPECT_EQ(label.LayoutCache().text, "22") << "the new text was drawn";
  EXPECT_EQ(system.LayoutCount(), first + 2) << "colour and text are read when drawn";
}

TEST_P(UiDrawTest, HudOfTwentyElementsIsOneDrawCallAndARawImageAddsTwo) {
  // Each row adds five graphics (panel, icon, label, bar, badge), which makes the 20 counted
  // below. The mix of rounded, sprite, text and filled graphics must still fit one batch.
  for (int row = 0; row < 4; ++row) {
    const float y = 20.0f + static_cast<float>(row) * 110.0f;
    auto& panel = scene->Box("panel" + std::to_string(row), {10, y}, {250, 100}).AddComponent<RoundedImage>();
    panel.color = {0.1f, 0.1f, 0.1f, 0.8f};
    scene->Image("icon" + std::to_string(row), {20, y + 20}, {60, 60}).sprite = row % 2 ? "coin" : "gem";
    Label("label" + std::to_string(row), {90, y + 50}, {160, 40}, std::to_string(row * 1000) + "$", 28);
    UiImage& bar = scene->Image("bar" + std::to_string(row), {90, y + 10}, {160, 20});
    bar.type = UiImageType::Filled;
    bar.fillAmount = 0.25f * static_cast<float>(row + 1);
    bar.color = {0.2f, 0.9f, 0.3f, 1};
    scene->Image("badge" + std::to_string(row), {230, y + 70}, {20, 20}).sprite = "square";
  }
  const UiDrawStats hud = DrawFrame();
  EXPECT_EQ(hud.graphics, 20);
  EXPECT_EQ(hud.drawCalls, 1);

  // A camera's render texture in the middle of the hierarchy splits the batch around itself.
  const RenderTargetHandle target = renderer->CreateRenderTexture(16, 16);
  RenderCamera camera;
  camera.target = target;
  camera.clearColor = {1, 0, 1, 1};
  // Rendering an empty list just fills the texture with magenta, a colour not used by the HUD, so
  // the final probe can only match if the texture is shown.
  renderer->Render(camera, DrawList{});
  // The rows end at y 450, so this rectangle from 455 to 475 is not covered by later siblings, and
  // (210, 465) is its middle.
  auto& view = scene->Box("view", {200, 455}, {20, 20}).AddComponent<RawImage>();
  view.texture = renderer->ColorTexture(target);
  // Index 5 places the view behind the first row's five graphics and before the other fifteen.
  // That gives three draws: the first row, the raw image with its own texture, then the rest. At
  // the end of the list it would add only one.
  view.GetTransform().SetSiblingIndex(5);
  const UiDrawStats withView = DrawFrame();
  EXPECT_EQ(withView.drawCalls, 3);
  Read();
  EXPECT_TRUE(Near(Pixel(210, 465), {255, 0, 255})) << "the raw image shows the render texture";
}

// ApiName turns the parameter into the test name suffix, so a failure tells which API it happened
// on.
INSTANTIATE_TEST_SUITE_P(Apis, UiDrawTest, ::testing::Values(GraphicsApi::Desktop, GraphicsApi::Gles), UiTest::ApiName);

} // namespace
