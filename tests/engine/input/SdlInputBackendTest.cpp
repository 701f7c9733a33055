/*
 * Checks how SDL events turn into engine input, using made-up events instead of real devices. The
 * fixture's helpers fill in an SDL_Event and push it onto SDL's own queue; Frame then starts a new
 * input frame and lets the backend drain that queue into Input, where the test reads the result.
 * One test hands an event straight to Handle instead, as a window loop would. SDL's positions have
 * y pointing down and Input's point up, so the expected heights are flipped. The last test needs a
 * real window and is skipped where none can be made.
 */
#include "engine/input/SdlInputBackend.h"

#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using Engine::Input;
using Engine::SdlInputBackend;

// Pushes SDL events the way the platform would queue them and feeds one frame from SDL's queue.
class SdlInputFixture : public ::testing::Test {
protected:
  // SDL's queue is shared by the whole process, so it is emptied before and after a test to keep
  // leftovers from reaching the next one.
  void SetUp() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
  void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
  // number on failure. The assert leaves only this helper, not the test that called it.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint32 window = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    Push(event);
  }
  // SDL gives finger positions as fractions of the window, from 0 to 1, unlike the pixel positions
  // of MouseButton.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1, Uint32 window = 0) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = id;
    event.tfinger.windowID = window;
    event.tfinger.x = x;
    event.tfinger.y = y;
    Push(event);
  }
  void KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    event.key.repeat = repeat;
    Push(event);
  }
  void Frame() {
    input.BeginFrame();
    backend.Feed(input, {});
  }

  // Events with window 0 belong to no window, so the 540 x 960 fallback size is what their
  // positions are worked out from.
  SdlInputBackend backend{Engine::SdlInputSettings{.fallbackScreenSize = {540, 960}, .gamepads = false}};
  Input input;
};

TEST_F(SdlInputFixture, MouseButtonBecomesThePrimaryPointerWithYUp) {
  MouseButton(SDL_MOUSEBUTTONDOWN, 10, 100);
  Frame();
  ASSERT_NE(input.Primary(), nullptr);
  EXPECT_EQ(input.Primary()->kind, Engine::PointerKind::Mouse);
  EXPECT_TRUE(input.PrimaryPressed());
  // Flipping y against the fallback height gives 960 - 100 = 860.
  EXPECT_EQ(input.PointerPosition(), glm::vec2(10, 860));

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 20;
  motion.motion.y = 0;
  Push(motion);
  MouseButton(SDL_MOUSEBUTTONUP, 20, 0);
  Frame();
  EXPECT_TRUE(input.PrimaryReleased());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(20, 960));
}

TEST_F(SdlInputFixture, FingersAreScaledToTheScreenAndKeepTheirIds) {
  Finger(SDL_FINGERDOWN, 11, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 12, 0.0f, 1.0f);
  Frame();
  ASSERT_EQ(input.Pointers().size(), 2u);
  // x is 0.5 * 540 = 270 and y is (1 - 0.25) * 960 = 720. Finger 12 at y 1.0 is at the bottom,
  // which is 0.
  EXPECT_EQ(input.FindPointer(11)->position, glm::vec2(270, 720));
  EXPECT_EQ(input.FindPointer(12)->position, glm::vec2(0, 0));
  EXPECT_EQ(input.Primary()->id, 11);

  Finger(SDL_FINGERMOTION, 12, 1.0f, 0.0f);
  Finger(SDL_FINGERUP, 11, 0.5f, 0.25f);
  Frame();
  EXPECT_EQ(input.FindPointer(12)->position, glm::vec2(540, 960));
  // A lifted finger can still be found on the frame of its release, so game code can see where it
  // ended.
  EXPECT_TRUE(input.FindPointer(11)->released);
}

TEST_F(SdlInputFixture, SynthesisedCopiesAreSkippedSoOneFingerIsOnePointer) {
  Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID); // SDL's mouse copy of the finger
  Finger(SDL_FINGERDOWN, 6, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);      // SDL's touch copy of a mouse press
  Frame();
  ASSERT_EQ(input.Pointers().size(), 1u);
  EXPECT_EQ(input.Pointers()[0].id, 5);
}

TEST_F(SdlInputFixture, KeysByPositionWithRepeatsIgnored) {
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  Frame();
  EXPECT_TRUE(input.KeyPressed(Engine::Key::W));
  EXPECT_TRUE(input.KeyHeld(Engine::Key::Left));
  KeyEvent(SDL_KEYUP, SDL_SCANCODE_W);
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1); // the platform's auto-repeat after the release
  Frame();
  EXPECT_TRUE(input.KeyReleased(Engine::Key::W));
  EXPECT_FALSE(input.KeyHeld(Engine::Key::W));
  // Left had no event this frame; held keys stay held until their own key-up arrives.
  EXPECT_TRUE(input.KeyHeld(Engine::Key::Left));
}

TEST_F(SdlInputFixture, WheelAndGamepadStick) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // Only the precise field is set and the whole-number y stays 0, so the expected 1.5 can come
  // only from preciseY. The flipped direction then turns it into -1.5.
  wheel.wheel.preciseY = 1.5f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Push(wheel);
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // SDL's stick axis is positive downwards, so the largest value has to come out as exactly -1.
  axis.caxis.value = 32767; // pushed fully down
  Push(axis);
  Frame();
  EXPECT_EQ(input.Scroll(), glm::vec2(0, -1.5f));
  EXPECT_EQ(input.GamepadStick(), glm::vec2(0, -1));
}

TEST_F(SdlInputFixture, WindowAndQuitEventsStayQueuedForTheWindowLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  Frame();
  EXPECT_TRUE(input.KeyPressed(Engine::Key::Space));
  SDL_Event left{};
  ASSERT_EQ(SDL_PollEvent(&left), 1);
  EXPECT_EQ(left.type, static_cast<Uint32>(SDL_QUIT));
  // The queue is empty after the quit event, which shows that Feed removed the key event it used
  // and passed over the other.
  EXPECT_EQ(SDL_PollEvent(&left), 0);
}

TEST_F(SdlInputFixture, HandleTakesEventsFromAWindowLoop) {
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.touchId = 1;
  down.tfinger.fingerId = 3;
  // y is left at 0, the top edge, which becomes 960 with y up.
  down.tfinger.x = 1.0f;
  input.BeginFrame();
  EXPECT_TRUE(backend.Handle(input, &down));
  EXPECT_EQ(input.FindPointer(3)->position, glm::vec2(540, 960));
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  // False tells the window loop that the event was not input and is still its own to deal with.
  EXPECT_FALSE(backend.Handle(input, &resized));
}

TEST(SdlInputWindow, FingerPositionsFollowTheWindowSize) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("input", 0, 0, 200, 400, SDL_WINDOW_HIDDEN);
  if (!window) {
    // Video did start here, so it has to be shut down again before skipping; the skip above needs
    // no such step because the start failed.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no window: " << SDL_GetError();
  }
  {
    SdlInputBackend backend{Engine::SdlInputSettings{.gamepads = false}};
    Input input;
    // Creating the window can queue events of its own, so they are cleared before the finger event
    // goes in.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event event{};
    event.type = SDL_FINGERDOWN;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 1;
    event.tfinger.windowID = SDL_GetWindowID(window);
    event.tfinger.x = 0.25f;
    event.tfinger.y = 0.25f;
    SDL_PushEvent(&event);
    input.BeginFrame();
    backend.Feed(input, {});
    ASSERT_NE(input.FindPointer(1), nullptr);
    // The window's own size is used, not a fallback: 0.25 * 200 = 50 and (1 - 0.25) * 400 = 300.
    EXPECT_EQ(input.FindPointer(1)->position, glm::vec2(50, 300));
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
