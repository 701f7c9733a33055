/*
 * Replays input scripts against a fresh Input and compares text snapshots of its state frame by
 * frame. A script is parsed or loaded, Replay feeds it one frame at a time, and Describe turns
 * what Input then reports into one string, so a single comparison covers pointers, keys, scroll
 * and stick together. Other tests check the parser itself: the exact text of its errors, the line
 * numbers it records and the layouts it accepts. A script keeps its place between feeds, so
 * replaying the same one needs a Rewind first.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/Input.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Engine::Input;
using Engine::InputFrame;
using Engine::ScriptedInput;

constexpr double frameTime = 1.0 / 60.0;

// One line per frame describing everything a reader could see.
std::string Describe(const Input& input) {
  std::ostringstream out;
  out << "pos " << input.PointerPosition().x << "," << input.PointerPosition().y;
  if (input.PrimaryPressed()) out << " pressed";
  if (input.PrimaryHeld()) out << " held";
  if (input.PrimaryReleased()) out << " released";
  for (const Engine::Pointer& pointer : input.Pointers())
    out << " [" << pointer.id << (pointer.pressed ? "+" : "") << (pointer.released ? "-" : "") << "]";
  // Keys print in the order of their enum values, not in the order of the events, which is why
  // Space stands before Enter in the expected strings. Value 0 is skipped. A key going down prints
  // twice on that frame, "W+" for the press and "W" for being held.
  for (int i = 1; i < Engine::KeyCount; ++i) {
    const auto key = static_cast<Engine::Key>(i);
    if (input.KeyPressed(key)) out << " " << Engine::KeyName(key) << "+";
    if (input.KeyHeld(key)) out << " " << Engine::KeyName(key);
    if (input.KeyReleased(key)) out << " " << Engine::KeyName(key) << "-";
  }
  if (input.Scroll() != glm::vec2(0.0f)) out << " scroll " << input.Scroll().y;
  if (const auto stick = input.ScriptedJoystick()) out << " stick " << stick->x << "," << stick->y;
  return out.str();
}

// Runs the script for some frames the way the frame loop does, accumulating the frame time.
std::vector<std::string> Replay(ScriptedInput& script, int frames) {
  // A new Input for each replay means no held key or pointer carries over, so a second run depends
  // on the script's position alone.
  Input input;
  std::vector<std::string> states;
  double time = 0;
  for (int frame = 0; frame < frames; ++frame) {
    // BeginFrame has to come before Feed: it ends the previous frame's presses and releases, so
    // "pressed" shows in states[0] but not in states[1].
    input.BeginFrame();
    script.Feed(input, InputFrame{static_cast<std::uint64_t>(frame), time});
    states.push_back(Describe(input));
    // The time is a running sum, not frame * frameTime, so it carries rounding error. The
    // expectations for 0.5 s on frame 30 and 1 s on frame 60 have to hold despite that.
    time += frameTime;
  }
  return states;
}

// The 4f lines stand last although they are due long before 0.5 s, so the replay also shows that
// events follow their times and not their place in the file.
const char* const sampleScript = R"(# a drag, a key, the stick
0f   pointer down 100 200
2f   pointer move 130 200   # finger id 0 by default
3f   pointer up 130 210
0.5s key down W
1s   key up W
1s   joystick 0.5 -1
1.5s joystick 0 0
4f   scroll 0 2
4f   pointer down 10 10 2
4f   pointer up 10 10 2
)";

TEST(ScriptedInput, ReplaysEventsOnTheirFrames) {
  auto script = ScriptedInput::Parse(sampleScript, "sample.input");
  ASSERT_TRUE(script.Ok()) << script.Error();
  const std::vector<std::string> states = Replay(*script, 100);

  EXPECT_EQ(states[0], "pos 100,200 pressed held [0+]");
  EXPECT_EQ(states[1], "pos 100,200 held [0]");
  EXPECT_EQ(states[2], "pos 130,200 held [0]");
  // The up event carries its own position, so the pointer ends at y 210 although the last move
  // left it at 200. A released pointer is still listed on the frame of its release.
  EXPECT_EQ(states[3], "pos 130,210 released [0-]");
  EXPECT_EQ(states[4], "pos 10,10 pressed released [2+-] scroll 2") << "a tap inside one frame";
  EXPECT_EQ(states[5], "pos 10,10");
  EXPECT_EQ(states[29], "pos 10,10");
  EXPECT_EQ(states[30], "pos 10,10 W+ W") << "0.5 s is the frame that starts at 30/60 s";
  EXPECT_EQ(states[59], "pos 10,10 W");
  EXPECT_EQ(states[60], "pos 10,10 W- stick 0.5,-1");
  EXPECT_EQ(states[61], "pos 10,10 stick 0.5,-1");
  // Centring the stick does not switch it off: the scripted joystick still has a value, which is
  // now 0,0.
  EXPECT_EQ(states[90], "pos 10,10 stick 0,0");
  // The last event is due at 1.5 s, frame 90, so 100 frames are enough to use up the script.
  EXPECT_TRUE(script->Finished());
}

TEST(ScriptedInput, SameScriptGivesTheSameStatesEveryRun) {
  auto first = ScriptedInput::Parse(sampleScript);
  auto second = ScriptedInput::Parse(sampleScript);
  ASSERT_TRUE(first.Ok() && second.Ok());
  const auto a = Replay(*first, 120);
  EXPECT_EQ(a, Replay(*second, 120));
  first->Rewind();
  EXPECT_FALSE(first->Finished());
  EXPECT_EQ(a, Replay(*first, 120)) << "a rewound script replays the same";
}

TEST(ScriptedInput, EventsDueOnOneFrameKeepTheirLineOrder) {
  // Out of time order in the file, and a frame event and a time event meeting on frame 6.
  auto script = ScriptedInput::Parse("0.1s key up Space\n"
                                     "6f key down Space\n"
                                     "0f key down Enter\n");
  ASSERT_TRUE(script.Ok()) << script.Error();
  // 0.1 s is 6/60 s, so both Space events fall on frame 6, and eight frames cover 0 to 7.
  const auto states = Replay(*script, 8);
  EXPECT_EQ(states[0], "pos 0,0 Enter+ Enter");
  // Line order puts the up (of a key not yet held: ignored) before the down; the other order
  // would read "Space+ Space-".
  EXPECT_EQ(states[6], "pos 0,0 Space+ Space Enter");
}

TEST(ScriptedInput, LoadsFromAFileAndNamesItInErrors) {
  TestSupport::TempDir dir;
  const auto good = dir.Write("good.input", "0f joystick 1 0\n");
  auto script = ScriptedInput::Load(good);
  ASSERT_TRUE(script.Ok()) << script.Error();
  EXPECT_EQ(script->Events().size(), 1u);

  // The blank line and the comment count towards the line number, so the faulty line is reported
  // as 3.
  const auto bad = dir.Write("bad.input", "\n# nothing yet\n0f joystick 1\n");
  auto failed = ScriptedInput::Load(bad);
  ASSERT_FALSE(failed.Ok());
  EXPECT_EQ(failed.Error(), bad.string() + ":3: y: expected a number from -1 to 1, found the end of the line");

  auto missing = ScriptedInput::Load(dir / "none.input");
  ASSERT_FALSE(missing.Ok());
  // Only the file name is looked for, which leaves the rest of the message free to change.
  EXPECT_NE(missing.Error().find("none.input"), std::string::npos);
}

TEST(ScriptedInput, BadLinesNameLineFieldExpectedAndFound) {
  struct Case {
    const char* line;
    const char* error;
  };
  // The nan case matters because NaN compares false with everything: a check for "below -1 or
  // above 1" would let it through.
  const Case cases[] = {
      {"joystick 1 0", "t:2: time: expected a time like 1.5s or a frame like 90f, found 'joystick'"},
      {"12 joystick 1 0", "t:2: time: expected a time like 1.5s or a frame like 90f, found '12'"},
      {"-1s joystick 1 0", "t:2: time: expected a time like 1.5s or a frame like 90f, found '-1s'"},
      {"1.5f joystick 1 0", "t:2: time: expected a time like 1.5s or a frame like 90f, found '1.5f'"},
      {"1s", "t:2: event: expected joystick, pointer, key or scroll, found the end of the line"},
      {"1s jump", "t:2: event: expected joystick, pointer, key or scroll, found 'jump'"},
      {"1s joystick 1.5 0", "t:2: x: expected a number from -1 to 1, found '1.5'"},
      {"1s joystick 0 up", "t:2: y: expected a number from -1 to 1, found 'up'"},
      {"1s joystick 0 nan", "t:2: y: expected a number from -1 to 1, found 'nan'"},
      {"1s joystick 0 0 0", "t:2: end of line: expected nothing more, found '0'"},
      {"1s pointer press 1 2", "t:2: pointer action: expected down, move or up, found 'press'"},
      {"1s pointer down 1", "t:2: y: expected a number, found the end of the line"},
      {"1s pointer up 1 2 -3", "t:2: id: expected a finger id (a whole number from 0), found '-3'"},
      {"1s key hold W", "t:2: key action: expected down or up, found 'hold'"},
      {"1s key down Jump", "t:2: key: expected a key name such as W, Left or Space, found 'Jump'"},
      {"1s key down Unknown", "t:2: key: expected a key name such as W, Left or Space, found 'Unknown'"},
      {"1s scroll x 1", "t:2: dx: expected a number, found 'x'"},
  };
  for (const Case& c : cases) {
    // The bad line sits between two good ones, so the number 2 in the expected errors shows that
    // lines are counted and that one bad line fails the whole script.
    auto script = ScriptedInput::Parse(std::string("0f key down A\n") + c.line + "\n1s key up A\n", "t");
    ASSERT_FALSE(script.Ok()) << c.line;
    EXPECT_EQ(script.Error(), c.error) << c.line;
  }
}

TEST(ScriptedInput, CommentsBlankLinesAndWindowsLineEndsAreFine) {
  auto script = ScriptedInput::Parse("# header\r\n\r\n  0f\tkey down A  # press\r\n   \r\n1f key up A\r\n");
  ASSERT_TRUE(script.Ok()) << script.Error();
  ASSERT_EQ(script->Events().size(), 2u);
  EXPECT_EQ(script->Events()[0].line, 3);
  EXPECT_EQ(script->Events()[1].line, 5);
}

} // namespace
