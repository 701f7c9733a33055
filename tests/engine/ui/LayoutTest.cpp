/*
 * Checks how rectangles, canvas scale, the safe area and image fills are computed, mostly against
 * tables of worked numbers. The layout tests build a small scene, set the RectTransform fields,
 * call Layout and then read the screen rectangles, which hold the results of the last layout.
 * Canvas scale and fill polygons are tested on components that belong to no scene. UiScreen keeps
 * its size and safe area in static state, so the tests that change it put it back at the end.
 */
#include "UiTestScene.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr float kTolerance = 1e-3f;

void ExpectRect(const UiRect& actual, glm::vec2 min, glm::vec2 size, const std::string& label) {
  EXPECT_NEAR(actual.min.x, min.x, kTolerance) << label;
  EXPECT_NEAR(actual.min.y, min.y, kTolerance) << label;
  EXPECT_NEAR(actual.size.x, size.x, kTolerance) << label;
  EXPECT_NEAR(actual.size.y, size.y, kTolerance) << label;
}

// The size is the anchor span times the parent size, plus sizeDelta. The lower corner is the
// anchorMin point plus anchoredPosition, minus pivot times sizeDelta. For the stretch with
// margins, the width is 400 - 20 = 380 and the left edge is 100 + 0.5 * 20 = 110. For the bar
// along the top, the lower edge is 200 + 600 - 5 - 80 = 715.
struct AnchorCase {
  const char* label;
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  glm::vec2 expectedMin, expectedSize;
};

// Inside a parent rectangle at (100, 200) of size 400 x 600.
const AnchorCase kAnchorCases[] = {
    {"centred point anchor, centred pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, 50},
     {0, 0},
     {250, 475},
     {100, 50}},
    {"bottom-left anchor and pivot, offset", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {110, 220}, {100, 50}},
    {"top-right anchor, top-right pivot", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {390, 730}, {100, 50}},
    {"top-right anchor, centred pivot", {1, 1}, {1, 1}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {450, 775}, {100, 50}},
    {"stretch both ways with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {110, 220}, {380, 560}},
    {"stretch horizontally along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, -5}, {100, 715}, {400, 80}},
    {"stretch with a moved pivot", {0, 0}, {1, 0}, {0, 0}, {-100, 30}, {25, 0}, {125, 200}, {300, 30}},
    {"anchor box in the middle half",
     {0.25f, 0.25f},
     {0.75f, 0.75f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {200, 350},
     {200, 300}},
};

TEST(RectLayoutTest, AnchorsPivotsAndOffsetsPlaceTheRectangle) {
  UiTest::UiScene ui;
  GameObject& parent = ui.Box("parent", {100, 200}, {400, 600});
  for (const AnchorCase& c : kAnchorCases) {
    // The label doubles as the object's name, by which the loop below finds it, so labels must
    // differ.
    GameObject& child = ui.scene.CreateObject(c.label, &parent.GetTransform());
    auto& rect = child.AddComponent<RectTransform>();
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.pivot = c.pivot;
    rect.sizeDelta = c.sizeDelta;
    rect.anchoredPosition = c.anchoredPosition;
  }
  // One layout places all the children; they share a parent but don't affect each other.
  ui.Ui().Layout();
  for (const AnchorCase& c : kAnchorCases) {
    const GameObject* child = ui.scene.FindObject(c.label);
    ASSERT_NE(child, nullptr);
    ExpectRect(child->GetComponent<RectTransform>()->ScreenRect(), c.expectedMin, c.expectedSize, c.label);
  }
}

// The scale is the width ratio to the power (1 - match) times the height ratio to the power match.
// At 2160 x 1920 the ratios are 2 and 1, so a match of 0.5 gives the square root of 2, where a
// plain average would give 1.5.
struct ScaleCase {
  glm::ivec2 screen;
  float match;
  float expectedScale;
};

TEST(RectLayoutTest, CanvasScalesTheReferenceResolutionToTheScreen) {
  const ScaleCase cases[] = {
      {{1080, 1920}, 0.5f, 1.0f}, // the reference itself
      {{540, 960}, 0.0f, 0.5f},   // same shape, half size
      {{540, 960}, 1.0f, 0.5f},
      {{1080, 2400}, 0.0f, 1.0f},            // a taller phone, following the width
      {{1080, 2400}, 1.0f, 1.25f},           // following the height
      {{2160, 1920}, 0.5f, std::sqrt(2.0f)}, // half way in log space between 2 and 1
  };
  for (const ScaleCase& c : cases) {
    // ScaleFactor takes the screen size as an argument, so a canvas without a scene will do.
    Canvas canvas;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.expectedScale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST(RectLayoutTest, ScreenRectsFollowTheCanvasScaleAndNestedParents) {
  UiTest::UiScene ui({540, 960});
  // Follows the width: 540 / 1080 gives half a pixel per unit, so sizes on screen are half of
  // those set below.
  ui.canvas->matchWidthOrHeight = 0;
  // A full-width bar 200 units tall along the top, and a centred 100 x 100 icon inside it.
  GameObject& bar = ui.scene.CreateObject("bar", &ui.canvasObject->GetTransform());
  auto& barRect = bar.AddComponent<RectTransform>();
  barRect.SetAnchors({0, 1}, {1, 1});
  barRect.pivot = {0.5f, 1};
  barRect.sizeDelta = {0, 200};
  GameObject& icon = ui.scene.CreateObject("icon", &bar.GetTransform());
  auto& iconRect = icon.AddComponent<RectTransform>();
  // Anchors and pivot keep their defaults, which centre the icon in the bar.
  iconRect.sizeDelta = {100, 100};
  // An object without a RectTransform fills its parent.
  GameObject& plain = ui.scene.CreateObject("plain", &bar.GetTransform());
  GameObject& inPlain = ui.scene.CreateObject("inPlain", &plain.GetTransform());
  // Stretched over its parent with no margins, so its rectangle shows the one its plain parent was
  // given.
  auto& inPlainRect = inPlain.AddComponent<RectTransform>();
  inPlainRect.SetAnchors({0, 0}, {1, 1});
  inPlainRect.sizeDelta = {0, 0};

  ui.Ui().Layout();
  // The bar is 200 * 0.5 = 100 pixels tall and hangs from the top edge at 960, so it starts at
  // 860.
  ExpectRect(barRect.ScreenRect(), {0, 860}, {540, 100}, "bar");
  // The bar's centre is (270, 910), and the icon is 50 pixels wide and tall, so its corner is 25
  // less on both axes.
  ExpectRect(iconRect.ScreenRect(), {245, 885}, {50, 50}, "icon");
  ExpectRect(inPlainRect.ScreenRect(), {0, 860}, {540, 100}, "child of a plain object");
  EXPECT_FLOAT_EQ(iconRect.ScreenScale().x, 0.5f);
}

TEST(RectLayoutTest, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
  UiTest::UiScene ui;
  GameObject& button = ui.Box("button", {100, 100}, {200, 100});
  // The position has to change along with the pivot: (200, 150) keeps the unscaled rectangle at
  // (100, 100), where Box put it.
  button.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  button.GetComponent<RectTransform>()->anchoredPosition = {200, 150}; // centre at (200, 150)
  GameObject& label = ui.scene.CreateObject("label", &button.GetTransform());
  auto& labelRect = label.AddComponent<RectTransform>();
  labelRect.SetAnchors({0, 0}, {1, 1});
  labelRect.sizeDelta = {-20, -20};
  button.GetTransform().SetLocalScale({0.5f, 0.5f, 1});

  ui.Ui().Layout();
  // Half of 200 x 100 around (200, 150). Scaling about the corner would leave the minimum at (100,
  // 100).
  ExpectRect(button.GetComponent<RectTransform>()->ScreenRect(), {150, 125}, {100, 50}, "scaled button");
  // Unscaled, the label is 180 x 80 around the same centre. Halved it is 90 x 40, which puts its
  // corner at (200 - 45, 150 - 20).
  ExpectRect(labelRect.ScreenRect(), {155, 130}, {90, 40}, "its label shrinks with it");
}

TEST(RectLayoutTest, SetScreenPivotMovesTheObjectToAScreenPoint) {
  UiTest::UiScene ui({540, 960});
  ui.canvas->matchWidthOrHeight = 0; // 0.5 pixels per unit
  GameObject& icon = ui.Box("icon", {0, 0}, {100, 100});
  auto& rect = *icon.GetComponent<RectTransform>();
  ui.Ui().Layout();
  rect.SetScreenPivot({300, 400});
  // Brings the new position into the screen values read below.
  ui.Ui().Layout();
  EXPECT_NEAR(rect.ScreenPivot().x, 300, kTolerance);
  EXPECT_NEAR(rect.ScreenPivot().y, 400, kTolerance);
  // The position is kept in canvas units: 300 pixels at 0.5 pixels per unit are 600 units.
  EXPECT_NEAR(rect.anchoredPosition.x, 600, kTolerance);
}

TEST(UiScreenTest, SafeAreaIsTheWholeScreenUntilSet) {
  UiScreen::SetSize({1080, 1920});
  UiScreen::ResetSafeArea();
  EXPECT_EQ(UiScreen::SafeArea(), (UiRect{{0, 0}, {1080, 1920}}));
  UiScreen::SetSize({540, 960});
  EXPECT_EQ(UiScreen::SafeArea(), (UiRect{{0, 0}, {540, 960}})) << "the default follows the screen";
  UiScreen::SetSafeArea({{0, 40}, {540, 880}});
  // The explicit area is no longer tied to the screen, so this resize must leave it alone.
  UiScreen::SetSize({600, 1000});
  EXPECT_EQ(UiScreen::SafeArea(), (UiRect{{0, 40}, {540, 880}})) << "an explicit safe area stays";
  UiScreen::ResetSafeArea();
  EXPECT_EQ(UiScreen::SafeArea().size, glm::vec2(600, 1000));
  // The size is static, so it is put back for the tests that run after this one.
  UiScreen::SetSize({1080, 1920});
}

TEST(UiScreenTest, SafeInsetsCutTheTopAndBottomOfWhateverSizeTheScreenHas) {
  UiScreen::SetSize({1080, 1920});
  UiScreen::SetSafeInsets(90, 40);
  // The first inset is the top one. The area starts 40 above the bottom and is 1920 - 90 - 40 =
  // 1790 tall.
  EXPECT_EQ(UiScreen::SafeArea(), (UiRect{{0, 40}, {1080, 1790}}));
  UiScreen::SetSize({540, 960});
  EXPECT_EQ(UiScreen::SafeArea(), (UiRect{{0, 40}, {540, 830}})) << "the insets follow the screen";
  // Together 1200 pixels on a screen of 960: the height stops at 0 and doesn't turn negative.
  UiScreen::SetSafeInsets(600, 600);
  EXPECT_EQ(UiScreen::SafeArea().size.y, 0) << "bands taller than the screen leave no safe area";
  UiScreen::ResetSafeArea();
  EXPECT_EQ(UiScreen::SafeArea(), (UiRect{{0, 0}, {540, 960}}));
  UiScreen::SetSize({1080, 1920});
}

TEST(UiTypesTest, ComponentsAreRegisteredByName) {
  // Create looks components up by name, so the types have to be registered first.
  RegisterUiTypes();
  for (const char* name : {"Canvas", "RectTransform", "CanvasGroup", "UiImage", "RoundedImage", "RawImage", "UiText"}) {
    auto component = ComponentRegistry::Create(name);
    ASSERT_NE(component, nullptr) << name;
    EXPECT_EQ(ComponentRegistry::NameOf(*component), name);
  }
}

struct FillCase {
  const char* label;
  UiFillMethod method;
  // Its meaning depends on the method: 0 is left, bottom and bottom for horizontal, vertical and
  // radial fills, 1 is right or top for the straight ones, and 2 is the top for radial.
  int origin;
  float amount;
  glm::vec2 inside, outside; // points of the unit square
};

// Tests the point against each triangle of the fan in turn. With fewer than three points there is
// no triangle and the answer is false, so an empty polygon is fine.
bool InsideFan(const std::vector<glm::vec2>& fan, glm::vec2 p) {
  // The fan's triangles all share the first point.
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    const glm::vec2 a = fan[0], b = fan[i], c = fan[i + 1];
    // The cross product of o-u and o-v: its sign tells on which side of the line from o to u the
    // point v lies.
    const auto side = [](glm::vec2 o, glm::vec2 u, glm::vec2 v) {
      return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
    // Inside, the three signs agree, whichever way the triangle winds. A zero counts for neither
    // sign, so a point on an edge is inside.
    if (!(negative && positive)) return true;
  }
  return false;
}

TEST(UiImageTest, FilledImagesDrawTheFilledPartOnly) {
  const FillCase cases[] = {
      {"horizontal from the left", UiFillMethod::Horizontal, 0, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
      {"horizontal from the right", UiFillMethod::Horizontal, 1, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
      {"vertical from the bottom", UiFillMethod::Vertical, 0, 0.5f, {0.5f, 0.4f}, {0.5f, 0.6f}},
      {"vertical from the top", UiFillMethod::Vertical, 1, 0.25f, {0.5f, 0.9f}, {0.5f, 0.7f}},
      // From the bottom, clockwise: a quarter covers the bottom-left quadrant.
      {"radial quarter from the bottom", UiFillMethod::Radial360, 0, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},
      {"radial three quarters from the bottom", UiFillMethod::Radial360, 0, 0.75f, {0.8f, 0.8f}, {0.8f, 0.2f}},
      {"radial half from the top", UiFillMethod::Radial360, 2, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
  };
  // The two points lie on either side of the fill's edge. At 0.3 from the right the edge is at x =
  // 0.7, between 0.8 and 0.6. A radial three quarters from the bottom leaves out just the
  // bottom-right quadrant.
  for (const FillCase& c : cases) {
    UiImage image;
    image.type = UiImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    const std::vector<glm::vec2> polygon = image.FillPolygon();
    EXPECT_TRUE(InsideFan(polygon, c.inside)) << c.label;
    EXPECT_FALSE(InsideFan(polygon, c.outside)) << c.label;
  }
  UiImage empty;
  empty.type = UiImageType::Filled;
  empty.fillAmount = -0.5f;
  EXPECT_TRUE(empty.FillPolygon().empty()) << "an amount below 0 draws nothing";
  empty.fillAmount = 7;
  // A point close to the far corner, which anything less than a full fill could miss.
  EXPECT_TRUE(InsideFan(empty.FillPolygon(), {0.99f, 0.99f})) << "an amount above 1 draws the whole image";
}

} // namespace
