// The UI keeps its layout between queries: every kind of change the layout is made from must reach
// the next ray cast, and nothing else may cost a layout.

#include "UiTestScene.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Engine;

namespace {

// Two canvases. The first holds a panel (with a CanvasGroup) around image "a", an empty box, and
// two overlapping images "under" and "over"; the second, later canvas draws "top" over "bottom"
// of the first.
struct Ui {
  // Later siblings and later canvases draw on top, so the order of creation here decides which
  // image each probe hits first.
  Ui() {
    panel = &ui.Box("panel", {0, 0}, {500, 500});
    group = &panel->AddComponent<CanvasGroup>();
    a = &ui.Image("a", {100, 100}, {100, 100}, panel);
    empty = &ui.Box("empty", {600, 100}, {100, 100});
    ui.Image("under", {800, 800}, {100, 100});
    over = &ui.Image("over", {800, 800}, {100, 100}).GetGameObject();
    ui.Image("bottom", {800, 1200}, {100, 100});
    GameObject& second = ui.scene.CreateObject("canvas2");
    canvas2 = &second.AddComponent<Canvas>();
    TestSupport::UiBox(ui.scene, second, "top", {800, 1200}, {100, 100}).AddComponent<UiImage>();
  }
  // A ray cast also brings the layout up to date, so the cases below call this with any point just
  // to settle a pending change.
  std::string Hit(glm::vec2 point) {
    const GameObject* hit = ui.Ui().Raycast(point);
    return hit ? hit->Name() : "nothing";
  }
  RectTransform& RectOf(GameObject& object) { return *object.GetComponent<RectTransform>(); }

  UiTest::UiScene ui;
  GameObject* panel;
  CanvasGroup* group;
  UiImage* a;
  GameObject* empty;
  GameObject* over;
  Canvas* canvas2;
};

// One change and the point that shows its effect. For the pivot case, image "a" is 100 wide with
// its pivot at x = 100, so a pivot of -2 puts its left edge at 100 + 2 * 100 = 300, and the probe
// at 350 hits it only after the change.
struct ChangeCase {
  const char* label;
  glm::vec2 probe;
  const char* hit;  // what the ray at the probe hits after the change
  // When false, the hit is the same before and after, and just the layout count can tell whether
  // the change was noticed.
  bool hitMoves;    // ... which it did not before
  bool layoutInput; // the change is to something the layout is made from
  void (*change)(Ui&);
};

GameObject& A(Ui& u) { return u.a->GetGameObject(); }

// clang-format off
const ChangeCase kChanges[] = {
    {"anchored position", {350, 150}, "a", true, true, [](Ui& u) { u.RectOf(A(u)).anchoredPosition = {300, 100}; }},
    {"size", {350, 150}, "a", true, true, [](Ui& u) { u.RectOf(A(u)).sizeDelta = {300, 100}; }},
    {"anchors", {400, 150}, "a", true, true, [](Ui& u) { u.RectOf(A(u)).SetAnchors({0.5f, 0}, {0.5f, 0}); }},
    {"pivot", {350, 150}, "a", true, true, [](Ui& u) { u.RectOf(A(u)).pivot = {-2, 0}; }},
    {"screen pivot", {350, 150}, "a", true, true, [](Ui& u) { u.RectOf(A(u)).SetScreenPivot({300, 100}); }},
    {"own local scale", {350, 150}, "a", true, true, [](Ui& u) { A(u).GetTransform().SetLocalScale({3, 1, 1}); }},
    {"parent's local scale", {350, 350}, "a", true, true,
     [](Ui& u) { u.panel->GetTransform().SetLocalScale({2, 2, 1}); }},
    {"reparented", {750, 250}, "a", true, true,
     [](Ui& u) { A(u).GetTransform().SetParent(&u.empty->GetTransform(), false); }},
    {"sibling order", {850, 850}, "under", true, true, [](Ui& u) { u.over->GetTransform().SetSiblingIndex(0); }},
    {"canvas sort order", {850, 1250}, "bottom", true, true, [](Ui& u) { u.ui.canvas->sortOrder = 1; }},
    {"canvas reference resolution", {350, 350}, "a", true, true,
     [](Ui& u) { u.ui.canvas->referenceResolution = {540, 960}; }},
    {"canvas match", {150, 150}, "a", false, true, [](Ui& u) {
       // A reference of 540 x 1920 on a screen of 1080 x 1920 gives a scale of 2 by width and 1 by
       // height, so the match alone decides the size.
       u.ui.canvas->referenceResolution = {540, 1920};
       u.ui.canvas->matchWidthOrHeight = 0; // follow the width: twice the size
       // Lays out at the doubled size, so that the match set next is the one change still pending
       // when the test casts its ray.
       u.Hit({0, 0});
       u.ui.canvas->matchWidthOrHeight = 1; // follow the height: the reference size again
     }},
    {"screen resized", {350, 350}, "a", true, true, [](Ui&) { UiScreen::SetSize({2160, 3840}); }},
    {"group alpha", {150, 150}, "a", false, true, [](Ui& u) { u.group->alpha = 0.5f; }},
    {"group lets rays through", {150, 150}, "nothing", true, true, [](Ui& u) { u.group->blocksRaycasts = false; }},
    {"group disabled", {150, 150}, "a", false, true, [](Ui& u) {
       u.group->blocksRaycasts = false;
       // Lays out with the rays passing through. Disabling the group then has to take that effect
       // away, which makes "a" hit again.
       u.Hit({0, 0});
       u.group->SetEnabled(false);
     }},
    {"object deactivated", {150, 150}, "nothing", true, true, [](Ui& u) { A(u).SetActive(false); }},
    {"parent deactivated", {150, 150}, "nothing", true, true, [](Ui& u) { u.panel->SetActive(false); }},
    {"graphic disabled", {150, 150}, "nothing", true, true, [](Ui& u) { u.a->SetEnabled(false); }},
    {"graphic added", {650, 150}, "empty", true, true, [](Ui& u) { u.empty->AddComponent<UiImage>(); }},
    {"object created", {350, 150}, "new", true, true, [](Ui& u) { u.ui.Image("new", {300, 100}, {100, 100}); }},
    {"object destroyed, this frame", {150, 150}, "nothing", true, true, [](Ui& u) { Destroy(A(u)); }},
    {"object destroyed, end of frame", {150, 150}, "nothing", true, true, [](Ui& u) {
       Destroy(A(u));
       // Removes the object for real before the next ray. The case above leaves it marked for
       // destruction, and the ray must miss it in both states.
       u.ui.scene.ProcessDestroyQueue();
     }},
    {"parent destroyed, end of frame", {150, 150}, "nothing", true, true, [](Ui& u) {
       Destroy(*u.panel);
       // Image "a" is a child of the panel and goes with it.
       u.ui.scene.ProcessDestroyQueue();
     }},
    {"graphic destroyed, end of frame", {150, 150}, "nothing", true, true, [](Ui& u) {
       Destroy(*u.a);
       // The object and its rectangle stay; just the image that could be hit is gone.
       u.ui.scene.ProcessDestroyQueue();
     }},
    {"disabled rectangle destroyed, end of frame", {350, 350}, "a", true, true, [](Ui& u) {
       u.RectOf(A(u)).SetEnabled(false); // still places the object
       // Takes in the disabling first, so that removing the rectangle is the change under test.
       u.Hit({0, 0});
       Destroy(u.RectOf(A(u)));
       u.ui.scene.ProcessDestroyQueue(); // now it fills the panel
     }},
    {"canvas added", {150, 150}, "late", true, true, [](Ui& u) {
       // Created last and with no sort order set, this canvas draws over the first one, so "late"
       // covers "a" at the same place.
       GameObject& third = u.ui.scene.CreateObject("canvas3");
       third.AddComponent<Canvas>();
       TestSupport::UiBox(u.ui.scene, third, "late", {100, 100}, {100, 100}).AddComponent<UiImage>();
     }},
    {"canvas disabled", {850, 1250}, "bottom", true, true, [](Ui& u) { u.canvas2->SetEnabled(false); }},
    {"canvas destroyed, end of frame", {850, 1250}, "bottom", true, true, [](Ui& u) {
       // Takes the image "top" along, as it is a child of the canvas object, which uncovers
       // "bottom".
       Destroy(u.canvas2->GetGameObject());
       u.ui.scene.ProcessDestroyQueue();
     }},
    // Read when hit or drawn: no layout.
    {"raycast target off", {150, 150}, "nothing", true, false, [](Ui& u) { u.a->raycastTarget = false; }},
    {"colour", {150, 150}, "a", false, false, [](Ui& u) { u.a->color = {1, 0, 0, 0}; }},
    {"transform position", {150, 150}, "a", false, false,
     [](Ui& u) { A(u).GetTransform().SetLocalPosition({500, 0, 0}); }},
    {"group not interactable", {150, 150}, "a", false, false, [](Ui& u) { u.group->interactable = false; }},
};
// clang-format on

TEST(LayoutChangeTest, EveryKindOfChangeReachesTheNextRaycastAndNothingElseLaysOut) {
  for (const ChangeCase& c : kChanges) {
    // A fresh scene for each case keeps the changes apart. The screen size is static and lives
    // outside it.
    Ui u;
    const std::string before = u.Hit(c.probe);
    if (c.hitMoves) {
      EXPECT_NE(before, c.hit) << c.label << ": the probe must tell the change";
    }
    // Besides checking the starting state, this leaves no layout pending, so whatever is laid out
    // next is due to the change.
    EXPECT_EQ(u.Hit({150, 150}), "a") << c.label;
    c.change(u);
    // Read after the change, because some cases cast rays of their own inside it and those layouts
    // must not count.
    const std::uint64_t afterChange = u.ui.Ui().LayoutCount();
    EXPECT_EQ(u.Hit(c.probe), c.hit) << c.label;
    // A layout input costs one layout at the first ray. Anything else must leave the count as it
    // was, even when the hit differs, as with the raycast target.
    const std::uint64_t expected = afterChange + (c.layoutInput ? 1 : 0);
    EXPECT_EQ(u.ui.Ui().LayoutCount(), expected) << c.label;
    EXPECT_EQ(u.Hit(c.probe), c.hit) << c.label;
    // A ray at another point must not lay out again either, so the result is kept for the whole UI
    // and not for one probe.
    u.Hit({150, 150});
    EXPECT_EQ(u.ui.Ui().LayoutCount(), expected) << c.label << ": later rays reuse the layout";
  }
}

TEST(LayoutChangeTest, ScreenRectsFollowAChangeWithoutAskingForALayout) {
  Ui u;
  u.Hit({0, 0});
  u.RectOf(A(u)).anchoredPosition = {300, 100};
  EXPECT_EQ(u.RectOf(A(u)).ScreenRect().min, glm::vec2(100, 100)) << "the last layout's, until the next";
  // Returns whether it had to lay out: true for the pending move, false when called again with
  // nothing changed.
  EXPECT_TRUE(u.ui.Ui().UpdateLayout());
  EXPECT_EQ(u.RectOf(A(u)).ScreenRect().min, glm::vec2(300, 100));
  EXPECT_FALSE(u.ui.Ui().UpdateLayout());
}

// Moves a 3D object every frame and casts rays at the UI: neither is a change to the UI.
class Busy : public Component {
public:
  // Casts a ray in Update and another in LateUpdate, so the UI is queried twice in each frame, at
  // different stages of it.
  void Update() override {
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() + glm::vec3(1, 0, 0));
    GetTransform().SetLocalRotation(glm::quat(glm::vec3(0, 0.1f * static_cast<float>(++_frames), 0)));
    GetScene().Service<UiSystem>().Raycast({150, 150});
  }
  void LateUpdate() override { GetScene().Service<UiSystem>().Raycast({850, 850}); }

private:
  int _frames = 0;
};

TEST(LayoutChangeTest, FramesWithoutAChangeDoNotLayOutAgain) {
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  UiSystem::Install(runtime);
  UiScreen::SetSize({1080, 1920});
  Scene& scene = runtime.ActiveScene();
  GameObject& canvas = scene.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  for (int i = 0; i < 20; ++i)
    TestSupport::UiBox(scene, canvas, "box" + std::to_string(i), {50.0f * static_cast<float>(i), 100}, {40, 40})
        .AddComponent<UiImage>();
  // Box 3 starts at x = 3 * 50 = 150, y = 100, and is 40 units square.
  RectTransform& box = *scene.FindObject("box3")->GetComponent<RectTransform>();
  scene.CreateObject("mover").AddComponent<Busy>();
  UiSystem& ui = scene.Service<UiSystem>();

  runtime.RunFrames(2); // the mover starts: a structure change
  // The baseline for the counts below, taken once the start-up changes have been laid out.
  const std::uint64_t settled = ui.LayoutCount();
  runtime.RunFrames(30);
  EXPECT_EQ(ui.LayoutCount(), settled) << "30 frames of rays and 3D motion, no UI change";

  box.anchoredPosition = {150, 300};
  // Both of the mover's rays fall in this frame. The first query after the change lays out, and
  // the rest must reuse that result.
  runtime.Frame();
  EXPECT_EQ(ui.LayoutCount(), settled + 1) << "a change costs one layout, whatever asks after it";
  EXPECT_EQ(box.ScreenRect().min, glm::vec2(150, 300));
  EXPECT_EQ(ui.Raycast({160, 310}), &box.GetGameObject());
  runtime.RunFrames(5);
  EXPECT_EQ(ui.LayoutCount(), settled + 1);

  // A disabled RectTransform still places its object; when it goes, later, the object fills the canvas.
  box.SetEnabled(false);
  Destroy(box, 0.1f);
  // The delay has not run out after this frame, so the disabled rectangle still holds the box in
  // place and the far point hits nothing.
  runtime.Frame();
  EXPECT_EQ(ui.Raycast({900, 1500}), nullptr);
  runtime.RunFrames(12);
  // The reference box is no longer valid here, so the object is looked up by name.
  ASSERT_EQ(scene.FindObject("box3")->GetComponent<RectTransform>(), nullptr);
  // The point is far from the other boxes, which lie between y = 100 and 140, so a hit means box 3
  // now covers the whole canvas.
  EXPECT_EQ(ui.Raycast({900, 1500}), scene.FindObject("box3"));
}

} // namespace
