// The screen helpers: the touch-to-start overlay, objects switched by game state with per-window
// delays, objects hidden on a state, the shift away from a notch, and the move under the canvas.

#include "UiKitFixture.h"

#include "core/GameState.h"
#include "core/GameStateMachine.h"
#include "ui/CanvasChild.h"
#include "ui/SafeZoneOffsetY.h"
#include "ui/SetActivityOnGameState.h"
#include "ui/SwitchOff.h"
#include "ui/Tutorial.h"
#include "ui/Window.h"

#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

namespace {

namespace Facade = Quarn::Core::CommonGameplayFacade;
using Quarn::UI::SwitchOff;

// Adds input to the UI kit fixture and gives the tests the state machine, a counter of entries
// into the running state, and inactive objects to be switched on. The safe area belongs to the
// screen and not to the runtime, so the destructor resets it; otherwise the notch set by one test
// would still be there for whatever runs next.
class ScreenHelpers : public UiKitTest::UiKitFixture {
protected:
  ScreenHelpers() { Engine::InputSystem::Install(runtime); }
  ~ScreenHelpers() override { Engine::UiScreen::ResetSafeArea(); }

  Quarn::Core::GameStateMachine& Machine() { return *Facade::_stateMachine(); }
  // Has to be called before the state is pushed and before Runs(), which dereferences a pointer
  // that is null until then. The handler holds its own share of the counter, so it stays valid
  // even if it outlives the fixture's member.
  int CountRuns() {
    auto runs = std::make_shared<int>(0);
    Machine().On<Quarn::Core::RunningState>([runs] { ++*runs; });
    _runs = runs;
    return 0;
  }
  int Runs() const { return *_runs; }
  Engine::Ref<Engine::GameObject> Plain(const std::string& name) {
    Engine::GameObject& object = scene.CreateObject(name);
    object.SetActive(false);
    return Engine::Ref<Engine::GameObject>(&object);
  }
  std::shared_ptr<int> _runs;
};

TEST_F(ScreenHelpers, TheTutorialStartsTheGameOnTheFirstTouchAndGoes) {
  CountRuns();
  // Held through a Ref because the overlay destroys itself: Get() then gives null, where a plain
  // pointer would dangle.
  Engine::Ref<Engine::GameObject> overlay(&scene.CreateObject("Tutorial"));
  overlay.Get()->AddComponent<Quarn::UI::Tutorial>();
  // Frames without any input show that the overlay does not start the game by itself.
  Frames(3);
  EXPECT_EQ(Runs(), 0);
  ASSERT_TRUE(overlay.Get());

  Engine::InputSystem::CurrentInput()->PointerDown(0, {500, 500});
  Frames(1);
  EXPECT_EQ(Runs(), 1);
  EXPECT_FALSE(overlay.Get()) << "the overlay is destroyed at the end of that frame";
  Engine::InputSystem::CurrentInput()->PointerUp(0, {500, 500});
  Frames(1);
  Engine::InputSystem::CurrentInput()->PointerDown(0, {500, 500});
  Frames(2);
  EXPECT_EQ(Runs(), 1) << "a second touch does nothing more";
}

TEST_F(ScreenHelpers, AKeyStartsTheGameToo) {
  CountRuns();
  scene.CreateObject("Tutorial").AddComponent<Quarn::UI::Tutorial>();
  Frames(1);
  Engine::InputSystem::CurrentInput()->KeyDown(Engine::Key::Space);
  Frames(1);
  EXPECT_EQ(Runs(), 1);
}

TEST_F(ScreenHelpers, AWindowOpensAfterItsOwnDelayAndAPlainObjectAfterTheListsDelay) {
  const Engine::Ref<Engine::GameObject> window = Plain("Window");
  window.Get()->AddComponent<Quarn::UI::Window>()._openDelay = 0.3f;
  const Engine::Ref<Engine::GameObject> plain = Plain("Plain");
  auto& switcher = scene.CreateObject("Switcher").AddComponent<Quarn::UI::SetActivityOnGameState>();
  switcher._delay = 1;
  // The empty entry in the middle must be passed over, with the object after it still switched on.
  switcher._onRunning = {window, Engine::Ref<Engine::GameObject>(), plain};
  Frames(1);
  Machine().Push<Quarn::Core::RunningState>();
  // Both delays are measured from this moment. The loops give up 2 s after it, so an object that
  // never opens fails the test instead of hanging it. The tolerance of 1.5 frames (0.025 s) allows
  // for landing one frame off: 0.3 s is 18 frames, 1 s is 60.
  const float pushed = Seconds();
  while (!window.Get()->ActiveSelf() && Seconds() < pushed + 2) Frames(1);
  EXPECT_NEAR(Seconds() - pushed, 0.3f, 1.5f / 60);
  EXPECT_FALSE(plain.Get()->ActiveSelf());
  while (!plain.Get()->ActiveSelf() && Seconds() < pushed + 2) Frames(1);
  EXPECT_NEAR(Seconds() - pushed, 1.0f, 1.5f / 60);
}

// Neither switcher sets _delay, so the test relies on its default. The change must not happen
// inside Push, only during the frame that follows.
TEST_F(ScreenHelpers, ADelayOfZeroLandsAtTheNextTweenUpdateAndSwitchingOffWorksTheSame) {
  const Engine::Ref<Engine::GameObject> shown = Plain("Shown");
  auto& on = scene.CreateObject("On").AddComponent<Quarn::UI::SetActivityOnGameState>();
  on._onRunning = {shown};
  Engine::GameObject& hiddenObject = scene.CreateObject("Hidden");
  auto& off = scene.CreateObject("Off").AddComponent<Quarn::UI::SetActivityOnGameState>();
  off._toggleToActive = false;
  off._onRunning = {Engine::Ref<Engine::GameObject>(&hiddenObject)};
  Frames(1);
  Machine().Push<Quarn::Core::RunningState>();
  EXPECT_FALSE(shown.Get()->ActiveSelf()) << "not at once";
  EXPECT_TRUE(hiddenObject.ActiveSelf());
  Frames(1);
  EXPECT_TRUE(shown.Get()->ActiveSelf());
  EXPECT_FALSE(hiddenObject.ActiveSelf());
}

TEST_F(ScreenHelpers, SwitchOffHidesItsObjectOnlyOnItsState) {
  using State = SwitchOff::GameState;
  struct Case {
    State on;
    bool win;
    bool hiddenRunning; // once the level runs
    bool hiddenAtEnd;   // after the win or the loss
  };
  // For example, Lose with a loss stays visible while running and hides at the end, while Lose
  // with a win never hides. GameFinish hides on either result, and an object hidden on Running
  // stays hidden afterwards.
  const Case cases[] = {
      {State::Running, true, true, true},     {State::Running, false, true, true},
      {State::Win, true, false, true},        {State::Win, false, false, false},
      {State::Lose, true, false, false},      {State::Lose, false, false, true},
      {State::GameFinish, true, false, true}, {State::GameFinish, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.on) << (c.win ? " on a win" : " on a loss"));
    // A runtime for each case keeps the states pushed in one from reaching the next; the machine
    // is therefore looked up again in each round.
    Engine::Runtime own{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
    Engine::GameObject& object = own.ActiveScene().CreateObject("Hidden");
    object.AddComponent<SwitchOff>()._on = c.on;
    own.RunFrames(1);
    Quarn::Core::GameStateMachine& machine = *Facade::_stateMachine();
    machine.Push<Quarn::Core::RunningState>();
    // Checked straight after Push with no frame between: unlike SetActivityOnGameState, SwitchOff
    // acts during the push itself.
    EXPECT_EQ(!object.ActiveSelf(), c.hiddenRunning);
    if (c.win)
      machine.Push<Quarn::Core::WinState>();
    else
      machine.Push<Quarn::Core::LoseState>();
    EXPECT_EQ(!object.ActiveSelf(), c.hiddenAtEnd);
  }
}

TEST_F(ScreenHelpers, TheSafeZoneShiftMovesOnlyUnderANotch) {
  // The plain case has to come first, since the safe area stays changed once set. The notch takes
  // the top 100 of 1920 pixels, and the expected shift is 90 down from the position read before
  // the component is added.
  for (const bool notch : {false, true}) {
    if (notch) Engine::UiScreen::SetSafeArea({{0, 0}, {1080, 1820}});
    Engine::GameObject& bar = Box(notch ? "Notched" : "Plain", {0, 1700}, {1080, 120});
    auto* rect = bar.GetComponent<Engine::RectTransform>();
    const glm::vec2 before = rect->anchoredPosition;
    bar.AddComponent<Quarn::UI::SafeZoneOffsetY>();
    Frames(1);
    EXPECT_EQ(rect->anchoredPosition, notch ? before + glm::vec2(0, -90) : before) << (notch ? "notch" : "no notch");
  }
}

TEST_F(ScreenHelpers, CanvasChildMovesUnderTheCanvasKeepingItsWorldPosition) {
  Engine::GameObject& object = scene.CreateObject("Outside");
  // The object starts outside the canvas, so keeping its local position on the move would shift it
  // by the canvas's own transform. The small tolerance covers rounding in the conversion.
  object.GetTransform().SetPosition({12, 34, 0});
  object.AddComponent<Quarn::UI::CanvasChild>();
  Frames(1);
  EXPECT_EQ(object.GetTransform().Parent(), &canvasObject->GetTransform());
  EXPECT_NEAR(object.GetTransform().Position().x, 12, 1e-4);
  EXPECT_NEAR(object.GetTransform().Position().y, 34, 1e-4);
}

} // namespace
