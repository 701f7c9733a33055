// The finish windows and the reward claim, on a level scene built from the shipped templates
// (flying coins, finish windows) that reloads into a fresh copy of itself, with a real save
// database in a temporary folder and pointer input from a script.

#include "FlyingUIScene.h"

#include "core/CoreSettings.h"
#include "core/GameStateMachine.h"
#include "core/UISettings.h"
#include "device/QHaptic.h"
#include "game/GameTypes.h"
#include "persistence/GameProgressionDatabase.h"
#include "persistence/SaveStores.h"
#include "persistence/SceneLoader.h"
#include "support/OffscreenGl.h"
#include "support/SceneSearch.h"
#include "support/TempDir.h"
#include "ui/ClaimRewardOnClick.h"
#include "ui/FinishScreenSceneLoader.h"
#include "ui/FlyingUISpawner.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/SceneFile.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderCamera.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace {

using Quarn::ClaimRewardOnClick;
using Quarn::Core::CommonGameplayFacade::_stateMachine;

// Points of the 1080 x 1920 layout, used by Taps(): x 540 is its horizontal middle.
constexpr glm::vec2 kClaimButton{540, 710};
constexpr glm::vec2 kRetryButton{540, 800};

// One level scene, built anew on every load; counts its loads.
class LevelScenes : public Engine::SceneLoader {
public:
  // The runtime takes ownership of the loader, so the count lives outside it, where a test can
  // still read it. The pointed-to int has to outlive the loader.
  LevelScenes(int* loads, std::string windows) : _loads(loads), _windows(std::move(windows)) {}
  Engine::Result<std::vector<std::string>> SceneNames() override { return std::vector<std::string>{"game_1"}; }
  // The scene name is ignored: any name builds the same level. The count goes up before the build,
  // so a build that fails is counted too.
  Engine::Result<void> Build(Engine::Scene& scene, const std::string&) override {
    ++*_loads;
    // The text is parsed again on each load, so nothing a played scene changed carries over into
    // the next one; what does persist comes from the save database.
    return Engine::SceneFile::Build(scene, nlohmann::json::parse(Text()), "level scene");
  }

private:
  // The windows text is put between two entries of the canvas's children, with a comma before and
  // after it. It must therefore be one or more JSON objects separated by commas, without a comma
  // at either end; an empty text would not parse.
  std::string Text() const {
    return R"({ "objects": [
      { "name": "Services", "components": [ { "class": "GameStateMachine", "_startState": "Running" },
                                            { "class": "GameProgressionDatabase" },
                                            { "class": "Level", "_sceneNumber": 1 } ] },
      { "name": "Canvas", "components": [ { "class": "Canvas" } ], "children": [
        { "name": "Coin", "components": [
            { "class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [300, 1700] },
            { "class": "FlyingUIIcon" },
            { "class": "PunchAnimation", "_isPunchUI": true, "_playMode": "PlayByScript" } ] },
        )" +
           _windows + R"(,
        { "template": "templates/ui/flying_coins.json" }
      ] }
    ] })";
  }
  int* _loads;
  std::string _windows;
};

// Adds the level scene and the window delays to the saved game fixture. A test calls Open() first,
// then Win() or Lose(), lets time pass with Seconds() or Frames(), and reads the result from
// Shown(), Money(), SavedMoney() and loads.
class FinishScreens : public FlyingUITest::SavedGame {
protected:
  // Both ends of each range are equal, so the bunch has no spread and the tests can rely on its
  // timing: 0.3 s of growing and 0.5 s after it make 0.8 s. Changing a duration here moves the
  // waits in the tests below.
  FinishScreens() {
    auto& bunch = BunchData();
    bunch.count = {5, 5};
    bunch.sizeUpAmplitude = {150, 150};
    bunch.sizeUpDuration = {0.3f, 0.3f};
    bunch.sizeUpScale = {1.2f, 1.2f};
    bunch.afterMoveDuration = {0.5f, 0.5f};
    bunch.afterMoveScale = {0.8f, 0.8f};
    // The fixture keeps a pointer to the same settings object it installs, so a test can change a
    // delay through ui.
    ui = std::make_shared<Quarn::Core::UISettings>();
    ui->winWindowOpenDelay = 1;
    ui->loseWindowOpenDelay = 0.5f;
    Engine::ResourceStore::Of(runtime).SetSingleton<Quarn::Core::UISettings>(ui);
  }

  // The level scene with the shipped finish windows, or other objects in their place.
  void Open(std::string windows = R"({ "template": "templates/ui/finish_windows.json" })") {
    // Each call sets a new loader that shares the one counter, so loads is 1 after the first
    // Open() and keeps rising if a test opens again without resetting it. A failed ASSERT here
    // leaves Open(), not the calling test.
    runtime.SetSceneLoader(std::make_unique<LevelScenes>(&loads, std::move(windows)));
    auto loaded = runtime.LoadSceneNow("game_1");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    Frames(1);
  }
  // Pointer presses from now on: "<frame offset> down|up x y" lines.
  void Taps(const std::vector<std::pair<int, glm::vec2>>& at) {
    std::string script;
    // Offsets count from the frame after the current one, and each press is released 2 frames
    // later. With frameCount 100, an entry at offset 12 gives a press at frame 113 and a release
    // at 115. Give entries in ascending order, at least 2 frames apart, to keep the script lines
    // in frame order.
    const std::uint64_t base = runtime.GetTime().frameCount + 1;
    for (const auto& [frame, point] : at) {
      const std::string xy = " " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
      script += std::to_string(base + static_cast<std::uint64_t>(frame)) + "f pointer down" + xy;
      script += std::to_string(base + static_cast<std::uint64_t>(frame) + 2) + "f pointer up" + xy;
    }
    auto parsed = Engine::ScriptedInput::Parse(script, "test.input");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    Engine::InputSystem::Install(runtime, std::make_unique<Engine::ScriptedInput>(std::move(parsed.Value())));
  }
  // The state machine is a component of the level scene, so Open() has to come before this.
  void Win() { _stateMachine()->Push<Quarn::Core::WinState>(); }
  void Lose() { _stateMachine()->Push<Quarn::Core::LoseState>(); }
  // Searches inactive objects as well, which is what lets a test look at a window that has not
  // opened yet.
  Engine::GameObject* Window(const char* name) { return TestSupport::FindAnyObject(runtime.ActiveScene(), name); }
  // A window that does not exist counts as not shown, the same as one that is inactive or sits
  // under an inactive parent.
  bool Shown(const char* name) {
    Engine::GameObject* window = Window(name);
    return window && window->ActiveInHierarchy();
  }
  // The component belongs to the scene now active, so ask again after a reload instead of keeping
  // the pointer.
  ClaimRewardOnClick* Claim() { return runtime.ActiveScene().FindFirst<ClaimRewardOnClick>(); }
  // Money as saved: what a fresh start would read.
  std::int64_t SavedMoney() {
    auto saved = Quarn::Databases::SaveStores::Preferences().GetInt64OrReset("Money", 0);
    // A failed read gives -1, which matches no amount the tests expect, so it cannot pass for an
    // empty purse.
    return saved.Ok() ? saved.Value() : -1;
  }

  std::shared_ptr<Quarn::Core::UISettings> ui;
  int loads = 0;
};

TEST_F(FinishScreens, TheWindowsOpenAfterTheirDelaysInRealTime) {
  struct Case {
    bool win;
    float delay;
    const char* window;
    const char* other;
  };
  // The cases share one runtime, and each opens the level anew. The last one covers a delay of 0,
  // which takes the other branch below.
  for (const Case& c : {Case{true, 1, "Win window", "Lose window"}, Case{false, 0.5f, "Lose window", "Win window"},
                        Case{true, 0, "Win window", "Lose window"}}) {
    SCOPED_TRACE(c.window + std::string(" after ") + std::to_string(c.delay));
    // Only the win delay is set here; the 0.5 s of the loss case is the value from the
    // constructor, and the two must stay equal.
    ui->winWindowOpenDelay = c.win ? c.delay : 1;
    Open();
    EXPECT_FALSE(Shown("Win window"));
    EXPECT_FALSE(Shown("Lose window"));
    runtime.GetTime().timeScale = 0; // real time: a paused game still opens them
    c.win ? Win() : Lose();
    // No frame runs between the push and this check, so the window must open within the state
    // change itself.
    if (c.delay == 0) {
      EXPECT_TRUE(Shown(c.window)) << "a delay of 0 opens at once";
    } else {
      // Looks 0.1 s before the delay and 0.05 s after it: for 1 s, hidden at 0.9 s and shown at
      // 1.05 s.
      Seconds(c.delay - 0.1f);
      EXPECT_FALSE(Shown(c.window));
      Seconds(0.15f);
      EXPECT_TRUE(Shown(c.window));
    }
    EXPECT_FALSE(Shown(c.other));
    // The next case uses the same runtime and would otherwise start with time stopped.
    runtime.GetTime().timeScale = 1;
  }
}

// One win after 0 passed levels: the win counts the level, so the claim pays 50 + 50.
constexpr std::int64_t kReward = 100;

TEST_F(FinishScreens, ABunchClaimCreditsWhenTheBunchIsDoneThenReloads) {
  Open();
  Win();
  Seconds(1.1f);
  ASSERT_TRUE(Shown("Win window"));
  Taps({{0, kClaimButton}});
  // The press is 1 and the release 3 past the frame count at the call, so four frames cover the
  // whole tap.
  Frames(4);
  ASSERT_TRUE(Claim()->IsClaimed);
  ASSERT_TRUE(Shown("Bunch popup"));
  EXPECT_EQ(Window("Bunch popup")->GetComponentInChildren<Engine::UiText>()->Text(), "+100");
  // The bunch takes 0.8 s: nothing is paid at 0.7 s, and the next 0.15 s step passes its end.
  Seconds(0.7f);
  EXPECT_EQ(Money(), 0) << "the bunch is still flying";
  Seconds(0.15f);
  EXPECT_EQ(Money(), kReward);
  EXPECT_EQ(SavedMoney(), kReward);
  EXPECT_EQ(loads, 1);
  Seconds(0.55f);
  EXPECT_EQ(loads, 2) << "0.5 s after the bunch the scene reloads";
  EXPECT_FALSE(Shown("Win window")) << "a fresh level";
  // Long enough for a second credit or a second reload to show up if one were still pending.
  Seconds(3);
  EXPECT_EQ(Money(), kReward);
  EXPECT_EQ(loads, 2);
}

TEST_F(FinishScreens, LeavingMidFlightCreditsWhatIsOwedOnceBeforeTheSceneGoes) {
  Open();
  Win();
  Seconds(1.1f);
  Taps({{0, kClaimButton}});
  // Enough frames for the tap to finish, but well short of the bunch's end, so the reward is owed
  // and not yet paid.
  Frames(12);
  ASSERT_TRUE(Claim()->IsClaimed);
  ASSERT_EQ(Money(), 0);
  Quarn::Core::CommonGameplayFacade::_sceneLoader()->ReloadCurrentScene();
  // Checked before another frame runs, so the credit has to happen inside ReloadCurrentScene();
  // the load count is read only after two more frames.
  EXPECT_EQ(SavedMoney(), kReward) << "credited and saved while the old scene still runs";
  Frames(2);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(Money(), kReward) << "the new scene reads what was saved";
  // Outlasts the 0.8 s bunch and the 0.5 s before its reload, so leftovers of the old scene would
  // show here as a second credit or a third load.
  Seconds(3);
  EXPECT_EQ(Money(), kReward);
  EXPECT_EQ(SavedMoney(), kReward);
  EXPECT_EQ(loads, 2) << "the bunch of the old scene reloads nothing";
}

TEST_F(FinishScreens, TappingTwiceDuringABunchCreditsOnceAndReloadsOnce) {
  Open();
  Win();
  Seconds(1.1f);
  // The later taps land on the same button after the claim. A second credit would make the money
  // 200, and a second reload would make loads 3.
  Taps({{0, kClaimButton}, {12, kClaimButton}, {30, kClaimButton}});
  Seconds(1.5f);
  EXPECT_EQ(Money(), kReward);
  EXPECT_EQ(loads, 2);
  Seconds(2);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(SavedMoney(), kReward);
}

TEST_F(FinishScreens, LeavingWithoutAClaimCreditsOnlyWhenTheWinWindowHadOpened) {
  struct Case {
    bool win;
    float wait;
    std::int64_t credited;
  };
  // With a win delay of 1 s, leaving at 1.1 s finds the window open and leaving at 0.5 s does not.
  // The paying case stands first because kReward is the amount for a first win.
  for (const Case& c : {Case{true, 1.1f, kReward}, Case{true, 0.5f, 0}, Case{false, 1.1f, 0}}) {
    SCOPED_TRACE(std::string(c.win ? "win" : "loss") + ", left after " + std::to_string(c.wait));
    Open();
    // Money carries over from case to case through the save, so the credit is measured as a
    // difference.
    const std::int64_t before = Money();
    c.win ? Win() : Lose();
    Seconds(c.wait);
    Quarn::Core::CommonGameplayFacade::_sceneLoader()->ReloadCurrentScene();
    Frames(2);
    EXPECT_EQ(Money() - before, c.credited);
    EXPECT_EQ(SavedMoney(), Money());
  }
}

TEST_F(FinishScreens, RetryReloadsTheSceneAndCreditsNothing) {
  Open();
  Lose();
  // Just past the 0.5 s delay of the lose window.
  Seconds(0.6f);
  ASSERT_TRUE(Shown("Lose window"));
  Taps({{0, kRetryButton}});
  Frames(5);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(Money(), 0);
}

// A claim on any press and a continue on any release, as a window without buttons has them.
constexpr const char* kTapAnywhere = R"(
  { "name": "Body", "id": "body", "components": [
      { "class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [540, 900] },
      { "class": "UiImage", "raycastTarget": false } ] },
  { "name": "Claim", "components": [ { "class": "ClaimRewardOnClick", "_isButton": false, "_body": "body" } ] },
  { "name": "Continue", "components": [ { "class": "GoNextLevelOnClick", "_isButton": false } ] })";

TEST_F(FinishScreens, TheReleaseOfTheClaimingPressDoesNotContinueTheNextOneDoes) {
  Open(kTapAnywhere);
  Win();
  // Claim and Continue are active from the start in this scene, so there is no wait for a window.
  // The presses fall 1 and 21 past the current frame count and the releases 3 and 23: Frames(4)
  // gets past the first release, and the 20 frames after it get past the second.
  Taps({{0, {100, 100}}, {20, {100, 100}}});
  Frames(4);
  EXPECT_TRUE(Claim()->IsClaimed);
  EXPECT_EQ(Window("Body")->GetComponent<Engine::UiImage>()->Alpha(), 0);
  EXPECT_EQ(loads, 1) << "the claiming press's release was skipped";
  Frames(20);
  EXPECT_EQ(loads, 2) << "the next release continues";
  EXPECT_EQ(Money(), kReward) << "leaving mid-flight credits the reward";
  Seconds(2);
  EXPECT_EQ(Money(), kReward);
}

// Stops right after a key, so it is not valid JSON alone: the test appends true or false and the
// remaining fields. Popup and Effect start inactive, so seeing them shown proves that the claim
// turned them on.
constexpr const char* kPopup = R"(
  { "name": "Body", "id": "body", "components": [
      { "class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [540, 900] },
      { "class": "UiImage", "raycastTarget": false } ] },
  { "name": "Popup", "id": "popup", "active": false, "children": [
      { "name": "Popup text", "id": "popupText", "components": [ { "class": "UiText" } ] } ] },
  { "name": "Effect", "id": "effect", "active": false },
  { "name": "Claim", "components": [ { "class": "ClaimRewardOnClick", "_isButton": false, "_isBunchEffect": false,
      "_showClaimAnimation": )";

TEST_F(FinishScreens, APopupClaimCreditsAfterItsAnimationOrThroughTheSceneExit) {
  for (bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "with the claim animation" : "without");
    // Both cases run on one fixture; the reset lets 1 mean the opened scene and 2 its reload in
    // either case.
    loads = 0;
    Open(std::string(kPopup) + (animated ? "true" : "false") +
         R"(, "_popup": "popup", "_popupLabel": "popupText", "_rewardEffect": "effect", "_body": "body" } ] })");
    const std::int64_t before = Money();
    Win();
    const std::int64_t reward = ClaimRewardOnClick::LevelReward(); // the level just won counts
    Taps({{0, {100, 100}}});
    // Two frames reach the press but not its release, so the claim has to react to the press.
    Frames(2);
    if (!animated) {
      EXPECT_EQ(loads, 2) << "the reload comes at once";
      EXPECT_EQ(Money() - before, reward) << "credited as the scene is left";
      // The claimed scene is already gone, so the popup checks below have nothing to look at.
      continue;
    }
    ASSERT_TRUE(Claim()->IsClaimed);
    EXPECT_TRUE(Shown("Popup"));
    EXPECT_TRUE(Shown("Effect"));
    EXPECT_EQ(Window("Popup text")->GetComponent<Engine::UiText>()->Text(), "+" + std::to_string(reward));
    EXPECT_EQ(Window("Body")->GetComponent<Engine::UiImage>()->Alpha(), 0);
    EXPECT_EQ(Money() - before, 0);
    Seconds(0.35f);
    EXPECT_EQ(Money() - before, reward);
    EXPECT_EQ(loads, 1);
    // The credit came within the first 0.35 s. At 2.25 s the scene must still stand, and at 2.35 s
    // it must have reloaded.
    Seconds(1.9f);
    EXPECT_EQ(loads, 1);
    Seconds(0.1f);
    EXPECT_EQ(loads, 2) << "2 s after the credit";
    EXPECT_EQ(Money() - before, reward);
  }
}

// What the player sees: the win window with its reward and claim button, then, after the claim,
// the panel gone and gold coins flying above it towards the counter (drawn offscreen, a quarter of
// the reference size).
TEST_F(FinishScreens, TheWinWindowShowsTheRewardThenCoinsFlyOverTheScreen) {
  // A quarter of 1080 x 1920 in both directions; the division by 4 in At() depends on it.
  constexpr int kWidth = 270, kHeight = 480;
  auto gl = TestSupport::OpenOffscreenGl(Engine::GraphicsApi::Desktop, kWidth, kHeight);
  ASSERT_TRUE(gl.Ok()) << gl.Error();
  auto uiRenderer = Engine::UiRenderer::Create(*gl->renderer, CROPFIRE_DATA_DIR);
  ASSERT_TRUE(uiRenderer.Ok()) << uiRenderer.Error();
  struct Shot {
    std::vector<std::uint8_t> pixels;
    glm::ivec3 At(glm::vec2 reference) const { // a point of the 1080 x 1920 layout
      const int x = static_cast<int>(reference.x / 4), y = static_cast<int>(reference.y / 4);
      // Four bytes a pixel, row after row. The point {540, 1000} becomes pixel 135, 250 and index
      // (250 * 270 + 135) * 4 = 270540. The point must lie inside the layout: x 1080 would already
      // fall on the next row.
      const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
      return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Gold pixels of the band above the panel and its ribbon, where the coins fly to the counter.
    int GoldAbovePanel() const {
      int count = 0;
      // Rows count upwards, so the band runs from row 395, which is 1580 in the layout, to the top
      // edge.
      for (int y = 395; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
          // Gold means strong red, fair green and little blue. The clear color stays below the red
          // limit, so bare background is not counted.
          if (pixels[i] > 190 && pixels[i + 1] > 120 && pixels[i + 2] < 110) ++count;
        }
      return count;
    }
  };
  const auto draw = [&] {
    Engine::RenderCamera camera;
    camera.clearColor = {0.3f, 0.45f, 0.35f, 1};
    // The empty draw list leaves just the clear color, and the UI is drawn over it; the pixels are
    // read last.
    gl->renderer->Render(camera, Engine::DrawList{});
    runtime.ActiveScene().Service<Engine::UiSystem>().Draw(**uiRenderer);
    return Shot{gl->renderer->ReadPixels()};
  };
  Open();
  Win();
  Seconds(1.6f);
  const Shot window = draw();
  const glm::ivec3 panel = window.At({540, 1000}), button = window.At({330, 700});
  EXPECT_GT(panel.x, 230) << "the light panel in the middle";
  EXPECT_GT(panel.z, 190);
  EXPECT_GT(button.y, button.x + 60) << "a green claim button";
  // No gold before the claim, so what is counted in the second shot comes from the coins.
  EXPECT_EQ(window.GoldAbovePanel(), 0);

  // Claims directly, without pointer input. The second shot at 0.45 s falls between the end of
  // growing at 0.3 s and the end of the bunch at 0.8 s.
  Claim()->Claim();
  Seconds(0.45f);
  const Shot flight = draw();
  EXPECT_LT(flight.At({540, 1300}).x, 120) << "the panel faded out";
  EXPECT_GT(flight.GoldAbovePanel(), 40) << "coins on their way to the counter";
  // Released in reverse order of creation, because the UI renderer was made from the renderer and
  // the renderer on the context.
  uiRenderer->reset();
  gl->renderer.reset();
  gl->context.reset();
}

} // namespace
