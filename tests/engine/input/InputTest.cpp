/*
 * Input is fed by hand here, without a platform, to fix the rules for pointers, keys and
 * scrolling. A test calls BeginFrame, feeds events and then reads. BeginFrame wipes the edges,
 * movement and scroll of the frame before, so events must follow it to be seen in that frame. Held
 * state, the last position and the choice of primary pointer carry over from frame to frame.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Input;
using Engine::Key;
using Engine::Pointer;
using Engine::PointerId;

// What a reader sees of one pointer in one frame.
struct Edges {
  // pressed and released tell what happened during the frame, held tells how things stand now, so
  // a quick tap sets the first two without held.
  bool pressed, held, released;
  bool operator==(const Edges&) const = default;
};

Edges EdgesOf(const Input& input, PointerId id) {
  const Pointer* pointer = input.FindPointer(id);
  // An unknown pointer reads the same as an idle one, so tests that need the difference call
  // FindPointer themselves.
  if (!pointer) return {false, false, false};
  return {pointer->pressed, pointer->held, pointer->released};
}

TEST(InputPointer, DownAndUpEdgesLastExactlyOneFrame) {
  Input input;
  std::vector<Edges> seen, primary;
  // Runs one frame and records it twice, by id and through the primary shortcuts. With a single
  // finger both must agree.
  auto frame = [&](auto feed) {
    input.BeginFrame();
    feed();
    seen.push_back(EdgesOf(input, 0));
    primary.push_back({input.PrimaryPressed(), input.PrimaryHeld(), input.PrimaryReleased()});
  };
  frame([&] { input.PointerDown(0, {10, 20}); });
  frame([] {});
  frame([&] { input.PointerMove(0, {15, 20}); });
  frame([&] { input.PointerUp(0, {15, 25}); });
  frame([] {});

  // One row per frame. The pointer stays listed in the frame of its release, which is why the
  // fourth row can still report it; the next BeginFrame removes it.
  const std::vector<Edges> expected = {
      {true, true, false}, {false, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(primary, expected);
  EXPECT_EQ(input.FindPointer(0), nullptr) << "a pointer that went up is gone the frame after";
  EXPECT_EQ(input.PointerPosition(), glm::vec2(15, 25)) << "the last position stays known";
}

TEST(InputPointer, TapWithinOneFrameShowsBothEdgesAndNeverHeld) {
  Input input;
  input.BeginFrame();
  input.PointerDown(0, {1, 1});
  input.PointerUp(0, {1, 1});
  EXPECT_EQ(EdgesOf(input, 0), (Edges{true, false, true}));
  EXPECT_TRUE(input.PrimaryPressed());
  EXPECT_TRUE(input.PrimaryReleased());
  // Code that polls held alone would miss such a tap.
  EXPECT_FALSE(input.PrimaryHeld());
  input.BeginFrame();
  EXPECT_EQ(EdgesOf(input, 0), (Edges{false, false, false}));
  EXPECT_FALSE(input.PrimaryPressed() || input.PrimaryReleased());
}

TEST(InputPointer, MovementIsSummedPerFrame) {
  Input input;
  input.BeginFrame();
  input.PointerDown(0, {0, 0});
  EXPECT_FALSE(input.FindPointer(0)->moved);
  input.BeginFrame();
  input.PointerMove(0, {3, 0});
  input.PointerMove(0, {5, 4});
  EXPECT_TRUE(input.FindPointer(0)->moved);
  // The delta runs from where the frame began: (3, 0) and then (2, 4) more make (5, 4).
  // downPosition does not move along.
  EXPECT_EQ(input.FindPointer(0)->delta, glm::vec2(5, 4));
  EXPECT_EQ(input.FindPointer(0)->downPosition, glm::vec2(0, 0));
  input.BeginFrame();
  input.PointerMove(0, {5, 4}); // no change: not a move
  EXPECT_FALSE(input.FindPointer(0)->moved);
  EXPECT_EQ(input.FindPointer(0)->delta, glm::vec2(0, 0));
}

TEST(InputPointer, TouchesKeepTheirIdsAndTheFirstStaysPrimary) {
  Input input;
  input.BeginFrame();
  // The first finger gets the higher id on purpose: a list sorted by id, or a primary chosen by
  // lowest id, would fail below.
  input.PointerDown(7, {100, 100});
  input.BeginFrame();
  input.PointerDown(3, {300, 300});
  input.PointerMove(7, {110, 100});
  ASSERT_EQ(input.Pointers().size(), 2u);
  EXPECT_EQ(input.Pointers()[0].id, 7) << "pointers are listed in the order they went down";
  EXPECT_EQ(input.Pointers()[1].id, 3);
  EXPECT_TRUE(input.FindPointer(3)->pressed);
  EXPECT_FALSE(input.PrimaryPressed()) << "a second finger is not the primary pointer";
  EXPECT_EQ(input.Primary()->id, 7);
  EXPECT_EQ(input.PointerPosition(), glm::vec2(110, 100));

  input.BeginFrame();
  input.PointerUp(7, {110, 100});
  // The lifted finger is still primary during this frame, so its release can be read.
  EXPECT_TRUE(input.PrimaryReleased());
  EXPECT_TRUE(input.FindPointer(3)->held);
  input.BeginFrame();
  EXPECT_EQ(input.Primary(), nullptr) << "the second finger does not take over";
  input.PointerMove(3, {320, 300});
  // Finger 3 moved, but it is not primary, so the reported position stays where finger 7 left it.
  EXPECT_EQ(input.PointerPosition(), glm::vec2(110, 100));
  // Finger 3 is still down, so even the id that was primary before does not become primary again.
  input.PointerDown(7, {50, 50});
  EXPECT_FALSE(input.PrimaryPressed()) << "a finger going down while another is held is not primary";

  input.BeginFrame();
  input.PointerUp(3, {320, 300});
  input.PointerUp(7, {50, 50});
  input.BeginFrame();
  input.PointerDown(9, {5, 5});
  EXPECT_TRUE(input.PrimaryPressed()) << "with nothing held, the next finger down is primary";
  EXPECT_EQ(input.Primary()->id, 9);
}

TEST(InputPointer, SameIdGoingDownAgainInTheFrameItWentUpIsANewPress) {
  Input input;
  input.BeginFrame();
  input.PointerDown(0, {1, 1});
  input.BeginFrame();
  input.PointerUp(0, {1, 1});
  input.PointerDown(0, {8, 8});
  // The new press takes over the entry for id 0 instead of adding a second one.
  EXPECT_EQ(input.Pointers().size(), 1u);
  EXPECT_EQ(EdgesOf(input, 0), (Edges{true, true, false}));
  // The entry no longer shows the release, but PrimaryReleased() does, so a reader that ends a
  // drag on it does not miss the end of the first touch.
  EXPECT_TRUE(input.PrimaryReleased());
  EXPECT_TRUE(input.PrimaryPressed());
  input.BeginFrame();
  EXPECT_EQ(EdgesOf(input, 0), (Edges{false, true, false}));
  EXPECT_EQ(input.FindPointer(0)->downPosition, glm::vec2(8, 8));
}

TEST(InputPointer, PlatformGlitchesAreIgnored) {
  Input input;
  input.BeginFrame();
  input.PointerUp(4, {1, 1});   // up without down
  input.PointerMove(4, {1, 1}); // move without down
  EXPECT_TRUE(input.Pointers().empty());
  input.PointerDown(4, {1, 1});
  input.BeginFrame();
  input.PointerDown(4, {2, 2}); // a second down for a held finger: treated as a move
  // A second pressed edge here would start an action twice for one touch.
  EXPECT_EQ(EdgesOf(input, 4), (Edges{false, true, false}));
  EXPECT_EQ(input.FindPointer(4)->position, glm::vec2(2, 2));
}

TEST(InputPointer, MouseHoverMovesThePointerPositionWithoutAPress) {
  Input input;
  input.BeginFrame();
  input.PointerMove(Engine::MouseId, {40, 60});
  EXPECT_EQ(input.PointerPosition(), glm::vec2(40, 60));
  // Hovering updates the position but adds no entry; that takes a PointerDown.
  EXPECT_TRUE(input.Pointers().empty());
  input.PointerDown(Engine::MouseId, {40, 60}, Engine::PointerKind::Mouse);
  EXPECT_EQ(input.Primary()->kind, Engine::PointerKind::Mouse);
}

TEST(InputPointer, UiHookMarksPressesThatStartOverTheUi) {
  Input input;
  EXPECT_FALSE(input.IsPointerOverUi()) << "no hook: nothing is over the UI";
  // The query gets a position and answers for that point; here everything above y = 900 is UI.
  input.SetPointerOverUiQuery([](glm::vec2 position) { return position.y > 900; });
  input.BeginFrame();
  input.PointerDown(0, {10, 950});
  input.PointerDown(1, {10, 100});
  EXPECT_TRUE(input.FindPointer(0)->startedOverUi);
  EXPECT_FALSE(input.FindPointer(1)->startedOverUi);
  // Follows the primary pointer at y = 950, not finger 1, which went down later at y = 100.
  EXPECT_TRUE(input.IsPointerOverUi());
  input.PointerMove(0, {10, 500});
  EXPECT_FALSE(input.IsPointerOverUi());
  EXPECT_TRUE(input.FindPointer(0)->startedOverUi) << "where it went down decides";
}

TEST(InputKeys, EdgesLastOneFrameAndRepeatsAreIgnored) {
  Input input;
  struct State {
    bool pressed, held, released;
    bool operator==(const State&) const = default;
  };
  std::vector<State> seen;
  auto frame = [&](auto feed) {
    input.BeginFrame();
    feed();
    seen.push_back({input.KeyPressed(Key::W), input.KeyHeld(Key::W), input.KeyReleased(Key::W)});
  };
  frame([&] { input.KeyDown(Key::W); });
  frame([&] { input.KeyDown(Key::W); }); // a repeat from the platform
  frame([&] { input.KeyUp(Key::W); });
  frame([&] { input.KeyUp(Key::W); }); // an up for a key not held
  frame([&] {
    input.KeyDown(Key::W);
    input.KeyUp(Key::W);
  });
  frame([] {});
  // Row two shows that a repeat makes no new edge, row four that a stray up makes no release, and
  // row five that a tap inside one frame keeps both edges with held false.
  const std::vector<State> expected = {{true, true, false},   {false, true, false}, {false, false, true},
                                       {false, false, false}, {true, false, true},  {false, false, false}};
  EXPECT_EQ(seen, expected);
}

TEST(InputKeys, ByNameAndKeysAreIndependent) {
  Input input;
  input.BeginFrame();
  input.KeyDown(Key::Left);
  // Names match in either case.
  EXPECT_TRUE(input.KeyHeld("left"));
  EXPECT_TRUE(input.KeyPressed("Left"));
  // A and Left both steer left on the joystick, but here they remain separate keys.
  EXPECT_FALSE(input.KeyHeld("A"));
  EXPECT_FALSE(input.KeyHeld(Key::Right));
}

TEST(InputKeys, NamesRoundTrip) {
  // Walks the key values up to KeyCount, so a new key without a name, or with a name already
  // taken, fails here.
  for (int i = 1; i < Engine::KeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    EXPECT_EQ(Engine::KeyFromName(Engine::KeyName(key)), key) << Engine::KeyName(key);
  }
  EXPECT_EQ(Engine::KeyFromName("7"), Key::Num7);
  EXPECT_EQ(Engine::KeyFromName("space"), Key::Space);
  EXPECT_EQ(Engine::KeyFromName("Jump"), std::nullopt);
}

TEST(InputFrame, ScrollIsPerFrameAndReleaseAllLetsGoOfEverything) {
  Input input;
  input.BeginFrame();
  input.AddScroll({0, 1});
  input.AddScroll({0, 2});
  input.KeyDown(Key::Space);
  input.PointerDown(0, {1, 1});
  input.SetGamepadStick({0.5f, 0});
  // Both scroll steps add up: 1 + 2 = 3.
  EXPECT_EQ(input.Scroll(), glm::vec2(0, 3));
  input.BeginFrame();
  EXPECT_EQ(input.Scroll(), glm::vec2(0, 0));
  // Called after BeginFrame so that the release edges can be read in this frame; the next
  // BeginFrame clears them. The gamepad stick is centred at once.
  input.ReleaseAll();
  EXPECT_TRUE(input.KeyReleased(Key::Space));
  EXPECT_TRUE(input.PrimaryReleased());
  EXPECT_EQ(input.GamepadStick(), glm::vec2(0, 0));
  input.BeginFrame();
  EXPECT_TRUE(input.Pointers().empty());
  EXPECT_FALSE(input.KeyHeld(Key::Space));
}

} // namespace
