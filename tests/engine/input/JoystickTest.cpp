/*
 * Pointer drags, keys, the gamepad stick and scripted values all become one direction, at most 1
 * long, and these tests fix the arithmetic and which source wins. A finger on the stick beats the
 * keyboard, and the keyboard beats the gamepad. Frame() keeps the order the joystick needs: begin
 * the input frame, feed events, update the joystick, and only then read it. The grabbing finger
 * and the origin persist between frames.
 */
#include "engine/input/Joystick.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Input;
using Engine::Joystick;
using Engine::JoystickSettings;
using Engine::JoystickSource;
using Engine::Key;

constexpr float tolerance = 1e-5f;

// A small frame loop: one Input, one Joystick, and a finger to drag.
class JoystickFixture : public ::testing::Test {
protected:
  // If Update ran before the feed, it would see a frame whose edges were just wiped, and the new
  // ones would be wiped before its next turn.
  template <typename Feed> void Frame(Feed feed) {
    input.BeginFrame();
    feed();
    joystick.Update(input);
  }
  void Frame() {
    Frame([] {});
  }

  Input input;
  // A radius of 100 makes the numbers easy to check: pixels / 100 is the axis value, and the dead
  // zone is 20 pixels.
  Joystick joystick{JoystickSettings{.radius = 100.0f, .deadZone = 0.2f}};
};

TEST_F(JoystickFixture, DragsFromTheTouchDownPointGiveAxes) {
  struct Case {
    glm::vec2 drag; // from the touch-down point, screen pixels (y up)
    glm::vec2 axes;
  };
  // The dead zone is measured on the drag's length, so (10, 10), about 14 pixels, reads 0. Beyond
  // it values are not rescaled: 21 pixels give 0.21. The drag (300, 400) is 500 long and is cut to
  // length 1, giving (0.6, 0.8).
  const Case cases[] = {
      {{0, 0}, {0, 0}},
      {{10, 10}, {0, 0}},           // inside the dead zone (0.2 x 100 px)
      {{20, 0}, {0, 0}},            // on its edge still reads 0
      {{0, -19}, {0, 0}},           // inside, downwards
      {{21, 0}, {0.21f, 0}},        // just outside
      {{50, 0}, {0.5f, 0}},         // half way right
      {{0, 50}, {0, 0.5f}},         // up the screen is positive
      {{-30, -40}, {-0.3f, -0.4f}}, // diagonal
      {{100, 0}, {1, 0}},           // exactly the radius
      {{300, 0}, {1, 0}},           // beyond: clamped to full deflection
      {{0, -250}, {0, -1}},         // beyond, downwards
      {{300, 400}, {0.6f, 0.8f}},   // clamped along the drag's direction
  };
  const glm::vec2 down{200, 300};
  for (const Case& c : cases) {
    Frame([&] { input.PointerDown(0, down); });
    Frame([&] { input.PointerMove(0, down + c.drag); });
    EXPECT_NEAR(joystick.Horizontal(), c.axes.x, tolerance) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(joystick.Vertical(), c.axes.y, tolerance) << c.drag.x << "," << c.drag.y;
    EXPECT_EQ(joystick.Direction(), glm::vec2(joystick.Horizontal(), joystick.Vertical()));
    EXPECT_TRUE(joystick.IsPressed()) << "held inside the dead zone still counts as pressed";
    EXPECT_EQ(joystick.Origin(), down);
    // Lifting the finger also frees id 0 for the next case; a second down for a held finger would
    // count as a move, not a new touch.
    Frame([&] { input.PointerUp(0, down + c.drag); });
    EXPECT_FALSE(joystick.IsPressed());
    EXPECT_EQ(joystick.Direction(), glm::vec2(0, 0));
  }
}

TEST_F(JoystickFixture, HandleStaysWithinTheRadius) {
  Frame([&] { input.PointerDown(0, {100, 100}); });
  Frame([&] { input.PointerMove(0, {130, 100}); });
  EXPECT_EQ(joystick.Handle(), glm::vec2(130, 100));
  Frame([&] { input.PointerMove(0, {100, 400}); });
  // The finger is 300 above the origin, so the handle stops at 100 + 100 = 200 while the origin
  // stays put.
  EXPECT_EQ(joystick.Handle(), glm::vec2(100, 200));
  EXPECT_EQ(joystick.Origin(), glm::vec2(100, 100));
}

TEST_F(JoystickFixture, OriginFollowsAFingerBeyondTheRadiusWhenAsked) {
  joystick.SetSettings({.radius = 100.0f, .deadZone = 0.2f, .originFollows = true});
  Frame([&] { input.PointerDown(0, {100, 100}); });
  Frame([&] { input.PointerMove(0, {400, 100}); });
  // The origin is pulled along until it trails the finger by the radius: 400 - 100 = 300.
  EXPECT_EQ(joystick.Origin(), glm::vec2(300, 100));
  Frame([&] { input.PointerMove(0, {250, 100}); });
  // (250 - 300) / 100 = -0.5. With a fixed origin at 100 the stick would still point fully right.
  EXPECT_NEAR(joystick.Horizontal(), -0.5f, tolerance) << "turning back answers at once";
}

TEST_F(JoystickFixture, OnlyThePrimaryPointerGrabsTheStickAndUiPressesDoNot) {
  input.SetPointerOverUiQuery([](glm::vec2 position) { return position.y > 900; });
  Frame([&] { input.PointerDown(0, {100, 950}); }); // on a button
  Frame([&] { input.PointerMove(0, {200, 950}); });
  EXPECT_FALSE(joystick.IsPressed());
  // Finger 0 is still down on the UI, so it remains primary although it cannot grab the stick.
  Frame([&] { input.PointerDown(1, {100, 100}); }); // second finger: not primary
  Frame([&] { input.PointerMove(1, {200, 100}); });
  EXPECT_FALSE(joystick.IsPressed());
  // Both fingers must be up before another can become primary.
  Frame([&] {
    input.PointerUp(0, {0, 0});
    input.PointerUp(1, {0, 0});
  });
  Frame([&] { input.PointerDown(2, {100, 100}); });
  Frame([&] {
    // Another finger lands in the same frame as the drag and must not disturb it: finger 2 moved
    // 50 of 100 pixels up.
    input.PointerDown(3, {500, 500});
    input.PointerMove(2, {100, 150});
  });
  EXPECT_EQ(joystick.Source(), JoystickSource::Pointer);
  EXPECT_NEAR(joystick.Vertical(), 0.5f, tolerance) << "the finger that grabbed the stick keeps it";
}

TEST_F(JoystickFixture, KeyboardDrivesTheAxes) {
  struct Case {
    std::vector<Key> held;
    glm::vec2 axes;
  };
  // 1 / sqrt(2): two keys together are scaled to length 1, so diagonals are no stronger than
  // straight directions.
  const float diagonal = 0.70710678f;
  const Case cases[] = {
      {{}, {0, 0}},
      {{Key::D}, {1, 0}},
      {{Key::Left}, {-1, 0}},
      {{Key::W}, {0, 1}},
      {{Key::Down}, {0, -1}},
      {{Key::W, Key::Right}, {diagonal, diagonal}},
      {{Key::A, Key::S}, {-diagonal, -diagonal}},
      {{Key::A, Key::Right}, {0, 0}}, // opposite keys cancel
      {{Key::Up, Key::W}, {0, 1}},    // both keys of one direction count once
  };
  for (const Case& c : cases) {
    Frame([&] {
      for (Key key : c.held) input.KeyDown(key);
    });
    EXPECT_NEAR(joystick.Horizontal(), c.axes.x, tolerance);
    EXPECT_NEAR(joystick.Vertical(), c.axes.y, tolerance);
    // Keys that cancel out count as not pressed, unlike a finger resting in the dead zone.
    EXPECT_EQ(joystick.IsPressed(), c.axes != glm::vec2(0, 0));
    Frame([&] { input.ReleaseAll(); });
    EXPECT_FALSE(joystick.IsPressed());
  }

  // Fields not named here take the defaults of JoystickSettings, not the fixture's radius and dead
  // zone.
  joystick.SetSettings({.keyboard = false});
  Frame([&] { input.KeyDown(Key::D); });
  EXPECT_FALSE(joystick.IsPressed()) << "keyboard steering can be switched off";
}

TEST_F(JoystickFixture, AFingerOverridesTheKeyboardAndTheGamepadComesLast) {
  Frame([&] {
    input.KeyDown(Key::D);
    input.SetGamepadStick({0, -0.9f});
  });
  EXPECT_EQ(joystick.Source(), JoystickSource::Keyboard);
  Frame([&] { input.PointerDown(0, {0, 0}); });
  Frame([&] { input.PointerMove(0, {0, 60}); });
  EXPECT_EQ(joystick.Source(), JoystickSource::Pointer);
  EXPECT_NEAR(joystick.Vertical(), 0.6f, tolerance);
  // The gamepad has been at -0.9 all along; it shows once both the finger and the key are gone.
  Frame([&] {
    input.PointerUp(0, {0, 60});
    input.KeyUp(Key::D);
  });
  EXPECT_EQ(joystick.Source(), JoystickSource::Gamepad);
  EXPECT_NEAR(joystick.Vertical(), -0.9f, tolerance);
  // (0.1, 0.1) is about 0.14 long, below the dead zone of 0.2.
  Frame([&] { input.SetGamepadStick({0.1f, 0.1f}); });
  EXPECT_FALSE(joystick.IsPressed()) << "a resting gamepad stick sits in the dead zone";
}

TEST_F(JoystickFixture, ScriptedValuesMoveTheAxesAsRecordedAndTheDeadZoneReadsZero) {
  auto script = Engine::ScriptedInput::Parse("0f joystick 0.6 -0.8\n"
                                             "2f joystick 0.1 0.1\n"
                                             "3f joystick -1 0\n"
                                             "4f joystick 0 0\n");
  ASSERT_TRUE(script.Ok()) << script.Error();
  std::vector<glm::vec2> axes;
  for (std::uint64_t frame = 0; frame < 5; ++frame) {
    // Feed takes the frame number and its start time in seconds at 60 frames per second.
    Frame([&] { script->Feed(input, {frame, frame / 60.0}); });
    axes.push_back(joystick.Direction());
  }
  // Frame 1 has no script line and repeats the value of frame 0. In frame 2 the length of about
  // 0.14 falls inside the dead zone.
  const std::vector<glm::vec2> expected = {{0.6f, -0.8f}, {0.6f, -0.8f}, {0, 0}, {-1, 0}, {0, 0}};
  EXPECT_EQ(axes, expected);
  EXPECT_FALSE(joystick.IsPressed());
  Frame([&] { input.KeyDown(Key::A); });
  EXPECT_EQ(joystick.Source(), JoystickSource::Keyboard) << "a centred scripted stick leaves room for keys";
}

} // namespace
