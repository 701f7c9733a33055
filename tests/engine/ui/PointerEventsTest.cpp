/*
 * Feeds pointer events to the UI system and checks which objects hear about them, and in what
 * order. A fixture builds the scene and places images whose recorders write to one shared log, so
 * a single comparison covers both the calls and their order across objects. Its helpers push an
 * event and process it at once. The last test instead installs the system in a Runtime, where
 * queued events wait for the frame.
 */
#include "UiTestScene.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Logs every pointer call as "<label>.<Call>".
class PointerRecorder : public Component, public IPointerHandler {
public:
  // Without a log, Record still keeps the last event but writes no entry.
  PointerRecorder() = default;
  // Keeps the address of the log, which must therefore outlive any call the recorder receives.
  PointerRecorder(std::vector<std::string>& log, std::string label) : _log(&log), _label(std::move(label)) {}

  void OnPointerDown(const PointerEventData& data) override { Record("Down", data); }
  void OnPointerUp(const PointerEventData& data) override { Record("Up", data); }
  void OnPointerClick(const PointerEventData& data) override { Record("Click", data); }
  void OnPointerEnter(const PointerEventData& data) override { Record("Enter", data); }
  void OnPointerExit(const PointerEventData& data) override { Record("Exit", data); }

  PointerEventData last;

private:
  void Record(const char* call, const PointerEventData& data) {
    // Kept as a copy, so a test can look at the event after the call has returned.
    last = data;
    if (_log) _log->push_back(_label + "." + call);
  }
  std::vector<std::string>* _log = nullptr;
  std::string _label;
};

using Log = std::vector<std::string>;

class PointerEventsTest : public ::testing::Test {
protected:
  // UI space has y up; the window's pointer has y down. These take UI points.
  void Mouse(UiPointerPhase phase, glm::vec2 uiPoint, int id = 0, UiPointerKind kind = UiPointerKind::Mouse) {
    // The y flip uses the screen height of 1920: a UI point at y = 150 is sent as 1770. A test
    // with another screen height would need another number here.
    ui.Ui().PushPointer({id, {uiPoint.x, 1920 - uiPoint.y}, phase, kind});
    ui.Ui().ProcessPointerEvents();
  }
  void Click(glm::vec2 uiPoint) {
    Mouse(UiPointerPhase::Down, uiPoint);
    Mouse(UiPointerPhase::Up, uiPoint);
  }
  // The name serves as both the object's name and its label in the log. With a parent, min is
  // relative to that parent.
  PointerRecorder& Button(const std::string& name, glm::vec2 min, glm::vec2 size, GameObject* parent = nullptr) {
    UiImage& image = ui.Image(name, min, size, parent);
    return image.GetGameObject().AddComponent<PointerRecorder>(log, name);
  }

  UiTest::UiScene ui;
  Log log;
};

TEST_F(PointerEventsTest, PressAndReleaseOnOneGraphicGivesDownUpClick) {
  Button("a", {100, 100}, {200, 100});
  // No move comes before the press, so the press itself has to bring the Enter, ahead of the Down.
  Click({150, 150});
  EXPECT_EQ(log, (Log{"a.Enter", "a.Down", "a.Up", "a.Click"}));
}

TEST_F(PointerEventsTest, EnterAndExitFollowThePointerAcrossGraphics) {
  Button("a", {100, 100}, {100, 100});
  Button("b", {300, 100}, {100, 100});
  // The points at 150 and 160 are both on "a" and give one Enter. The last step jumps straight
  // from "b" to "a", and the exit must come before the enter.
  for (float x : {50.f, 150.f, 160.f, 250.f, 350.f, 150.f}) Mouse(UiPointerPhase::Move, {x, 150});
  EXPECT_EQ(log, (Log{"a.Enter", "a.Exit", "b.Enter", "b.Exit", "a.Enter"}));
}

TEST_F(PointerEventsTest, ClickNeedsDownAndUpOnTheSameGraphic) {
  Button("a", {100, 100}, {100, 100});
  Button("b", {300, 100}, {100, 100});
  Mouse(UiPointerPhase::Down, {150, 150});
  Mouse(UiPointerPhase::Move, {350, 150});
  Mouse(UiPointerPhase::Up, {350, 150});
  EXPECT_EQ(log, (Log{"a.Enter", "a.Down", "a.Exit", "b.Enter", "a.Up"})) << "up goes to the pressed one; no click";

  // The pointer is still over "b" from the steps above, which is why the next log begins with its
  // exit.
  log.clear();
  Mouse(UiPointerPhase::Move, {600, 600});
  Mouse(UiPointerPhase::Down, {600, 600}); // on nothing
  Mouse(UiPointerPhase::Move, {150, 150});
  Mouse(UiPointerPhase::Up, {150, 150});
  EXPECT_EQ(log, (Log{"b.Exit", "a.Enter"})) << "a release on a graphic pressed elsewhere is no click";
}

TEST_F(PointerEventsTest, TheFrontmostGraphicTakesTheRay) {
  // Later siblings draw on top; a child draws over its parent; a higher canvas sort order over a lower one.
  Button("back", {0, 0}, {500, 500});
  Button("front", {100, 100}, {100, 100});
  PointerRecorder& parent = Button("parent", {600, 0}, {300, 300});
  // Positioned inside the parent, so on screen it covers (650, 50) to (750, 150) and the probe at
  // (700, 100) hits it.
  Button("child", {50, 50}, {100, 100}, &parent.GetGameObject());

  GameObject& overlayObject = ui.scene.CreateObject("overlay canvas");
  overlayObject.AddComponent<Canvas>().sortOrder = 10;
  UiImage& overlay = ui.Image("overlay", {0, 1000}, {200, 200}, &overlayObject);
  overlay.GetGameObject().AddComponent<PointerRecorder>(log, "overlay");
  // Created after the overlay canvas but sorted below it.
  Button("under overlay", {0, 1000}, {200, 200});

  const std::pair<glm::vec2, const char*> probes[] = {
      {{150, 150}, "front"},  {{300, 300}, "back"},     {{700, 100}, "child"},
      {{850, 250}, "parent"}, {{100, 1100}, "overlay"}, {{1000, 1800}, nullptr},
  };
  for (const auto& [point, expected] : probes) {
    GameObject* hit = ui.Ui().Raycast(point);
    EXPECT_EQ(hit ? hit->Name() : std::string("nothing"), expected ? expected : "nothing") << point.x << "," << point.y;
  }
  // Now below the main canvas, so the image that was covered at the same place comes to the front.
  overlayObject.GetComponent<Canvas>()->sortOrder = -1;
  EXPECT_EQ(ui.Ui().Raycast({100, 1100})->Name(), "under overlay");
}

TEST_F(PointerEventsTest, CanvasGroupsBlockOrPassTheRay) {
  Button("behind", {0, 0}, {400, 400});
  GameObject& panel = ui.Box("panel", {0, 0}, {400, 400});
  // The cover has no recorder, so a click it takes leaves no trace in the log.
  ui.Image("cover", {0, 0}, {400, 400}, &panel);
  auto& group = panel.AddComponent<CanvasGroup>();
  group.alpha = 0;

  Click({200, 200});
  EXPECT_TRUE(log.empty()) << "an invisible group that blocks raycasts still takes the pointer";
  // This query takes a window point with y down, unlike Raycast, hence the flip.
  EXPECT_TRUE(ui.Ui().IsPointerOverUi(glm::vec2(200, 1920 - 200)));

  group.blocksRaycasts = false;
  Click({200, 200});
  EXPECT_EQ(log, (Log{"behind.Enter", "behind.Down", "behind.Up", "behind.Click"}));
}

TEST_F(PointerEventsTest, NonInteractableGroupsSilenceTheirHandlers) {
  PointerRecorder& button = Button("button", {0, 0}, {400, 400});
  Button("behind", {0, 0}, {1000, 1000});
  // Created after the button, it would otherwise draw on top and take the ray itself.
  ui.scene.FindObject("behind")->GetTransform().SetSiblingIndex(0);
  button.GetGameObject().AddComponent<CanvasGroup>().interactable = false;
  Click({200, 200});
  EXPECT_TRUE(log.empty()) << "the ray stops at the button, which hears nothing";
  button.GetGameObject().GetComponent<CanvasGroup>()->interactable = true;
  Click({200, 200});
  // The pointer hasn't moved, yet Enter is logged now, as the button heard nothing while its group
  // was not interactable.
  EXPECT_EQ(log, (Log{"button.Enter", "button.Down", "button.Up", "button.Click"}));
}

TEST_F(PointerEventsTest, EventsGoToTheNearestHandlerAboveTheHitGraphic) {
  PointerRecorder& button = Button("button", {100, 100}, {300, 100});
  UiImage& icon = ui.Image("icon", {10, 10}, {50, 50}, &button.GetGameObject());
  Click({120, 120});
  EXPECT_EQ(log, (Log{"button.Enter", "button.Down", "button.Up", "button.Click"}));
  // The event names the graphic that was hit, even though a handler further up receives it.
  EXPECT_EQ(button.last.hitObject.Get(), &icon.GetGameObject());
  EXPECT_EQ(button.last.position, glm::vec2(120, 120));
  EXPECT_EQ(button.last.pressPosition, glm::vec2(120, 120));

  log.clear();
  icon.raycastTarget = false;
  Click({120, 120});
  // No second Enter: the hit graphic changed from the icon to the button, but the handler under
  // the pointer is the same.
  EXPECT_EQ(log, (Log{"button.Down", "button.Up", "button.Click"})) << "the button's own image is under the icon";
  EXPECT_EQ(button.last.hitObject.Get(), &button.GetGameObject());
}

TEST_F(PointerEventsTest, TouchesEnterOnDownAndExitOnLiftEachFingerOnItsOwn) {
  Button("a", {100, 100}, {100, 100});
  Button("b", {300, 100}, {100, 100});
  Mouse(UiPointerPhase::Down, {150, 150}, 1, UiPointerKind::Touch);
  Mouse(UiPointerPhase::Down, {350, 150}, 2, UiPointerKind::Touch);
  // Lifting a finger ends its hover, so Exit follows Click. A mouse stays over the graphic after
  // its release and gets no Exit.
  Mouse(UiPointerPhase::Up, {150, 150}, 1, UiPointerKind::Touch);
  EXPECT_TRUE(ui.Ui().IsPointerOverUi(2));
  Mouse(UiPointerPhase::Up, {350, 150}, 2, UiPointerKind::Touch);
  EXPECT_EQ(log,
            (Log{"a.Enter", "a.Down", "b.Enter", "b.Down", "a.Up", "a.Click", "a.Exit", "b.Up", "b.Click", "b.Exit"}));
  EXPECT_FALSE(ui.Ui().IsPointerOverUi(1)) << "a lifted finger is forgotten";
}

TEST_F(PointerEventsTest, InactiveAndDestroyedObjectsAreNotHit) {
  PointerRecorder& a = Button("a", {100, 100}, {100, 100});
  a.GetGameObject().SetActive(false);
  EXPECT_EQ(ui.Ui().Raycast({150, 150}), nullptr);
  // Also shows that an object switched off and on again can be hit as before.
  a.GetGameObject().SetActive(true);
  Mouse(UiPointerPhase::Move, {150, 150});
  Destroy(a.GetGameObject());
  // From here on the reference a is no longer valid, so the checks below go through the log and
  // the scene.
  ui.scene.ProcessDestroyQueue();
  Mouse(UiPointerPhase::Move, {160, 150}); // the hovered object is gone: nothing to tell
  EXPECT_EQ(log, (Log{"a.Enter"}));
  EXPECT_FALSE(UiSystem::IsPointerOverUi(ui.scene, {150, 1920 - 150}));
}

TEST(UiSystemFrameTest, InstalledSystemDeliversQueuedEventsDuringTheFrame) {
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  UiSystem::Install(runtime);
  // Installed twice on purpose: each event must still arrive once, as the log below shows.
  UiSystem::Install(runtime);
  UiScreen::SetSize({1080, 1920});
  Scene& scene = runtime.ActiveScene();
  GameObject& canvas = scene.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  GameObject& button = scene.CreateObject("button", &canvas.GetTransform());
  button.AddComponent<RectTransform>().sizeDelta = {200, 200}; // centred on the screen
  button.AddComponent<UiImage>();
  Log log;
  button.AddComponent<PointerRecorder>(log, "button");
  auto& ui = scene.Service<UiSystem>();
  // The middle of the screen, where window and UI coordinates agree: 1920 - 960 is 960 again.
  ui.PushPointer({0, {540, 960}, UiPointerPhase::Down});
  ui.PushPointer({0, {540, 960}, UiPointerPhase::Up});
  EXPECT_TRUE(log.empty()) << "events wait for the frame";
  // Both queued events are handled within this one frame, in the order they were pushed.
  runtime.Frame();
  EXPECT_EQ(log, (Log{"button.Enter", "button.Down", "button.Up", "button.Click"}));
  EXPECT_EQ(button.GetComponent<RectTransform>()->ScreenRect().min, glm::vec2(440, 860)) << "laid out every frame";
}

} // namespace
