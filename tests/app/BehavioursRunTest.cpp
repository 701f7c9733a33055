// The behaviours scene headless through the built binary, seen from straight above: a figure walks
// through a player trigger (which lights a lamp and takes a barrier away), hooks follow it, and
// every other reusable behaviour does its thing once or all along; a script presses G and F and
// drags the puck (tests/data/behaviours.input). The summary says what each did; the screenshots
// before and after the entry show the lamp and the barrier switched and the labels drawn.

#include "AppRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using AppRun::Number;

const std::string kScript = std::string(CROPFIRE_SOURCE_DIR) + "/tests/data/behaviours.input";

AppRun::SceneRun RunBehaviours(double seconds, bool script = true) {
  std::string options = "--seconds " + std::to_string(seconds);
  if (script) options += " --input " + kScript;
  return AppRun::RunScene("behaviours", options, true);
}

// Pixels inside a square of half-size `r` around (x, y) that pass `test`.
long CountAround(const AppRun::Picture& picture, int x, int y, int r,
                 const std::function<bool(const std::array<int, 3>&)>& test) {
  long count = 0;
  for (int py = y - r; py <= y + r; ++py)
    for (int px = x - r; px <= x + r; ++px)
      if (px >= 0 && py >= 0 && px < picture.width && py < picture.height) count += test(picture.At(px, py));
  return count;
}

bool LampYellow(const std::array<int, 3>& p) { return p[0] > 220 && p[1] > 200 && p[2] < 170; }
bool BarrierGrey(const std::array<int, 3>& p) {
  return p[0] > 90 && p[0] < 200 && std::abs(p[0] - p[2]) < 30 && std::abs(p[0] - p[1]) < 30;
}
bool LabelWhite(const std::array<int, 3>& p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }

TEST(BehavioursRun, EachBehaviourDidItsThing) {
  const AppRun::SceneRun run = RunBehaviours(6);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  const std::string& line = run.line;
  ASSERT_FALSE(line.empty()) << run.result.out;
  struct Expect {
    const char* key;
    double low, high;
  };
  for (const Expect& e : {
           Expect{"Figure.x", 3.0, 3.2},          // walked 1.6 units a second from -6.5
           Expect{"Gate.entries", 1, 1},          // once: the figure's entry
           Expect{"Gate.calls", 1, 1},            // its action ran once
           Expect{"Gate.targetActive", 0, 0},     // the barrier went off
           Expect{"Shadow.lag", 0, 0},            // PlayerHook jumps onto the figure
           Expect{"Shadow.x", 3.0, 3.2},          //
           Expect{"Follower.lag", 0.3, 2.0},      // smoothing trails behind
           Expect{"Spinner.angle", 179.9, 180.1}, // 90 degrees a second, 540 in all
           Expect{"Pinned.x", 5, 5},              // the freezer holds x against the mover
           Expect{"Flag.angle", 0, 0},            // ignores the carousel's turn
           Expect{"Leaf.hasParent", 0, 0},        //
           Expect{"Face.facing", 0.99, 1.0},      // looks at the camera
           Expect{"Grown.scale", 0.6, 1.4},       //
           Expect{"Pick.active", 1, 1},           // one child shown
           Expect{"Timer.calls", 1, 1},           // after its 2 s
           Expect{"Blast.pushed", 4, 4},          // the timer enabled the blast: four shards
           Expect{"Gauge.shown", 1, 1},           // the sweep's factor just under 1/2: bar floor(4 x 0.496)
           Expect{"KeyCaller.calls", 1, 1},       // G
           Expect{"Row.active", 3, 3},            // ... set three siblings on
           Expect{"Tapper.calls", 1, 1},          // one finger went down
           Expect{"Stack.released", 2, 2},        // ... releasing two crates
           Expect{"Puck.x", 2.0, 6.0},            // ... and dragging the puck right
           Expect{"Puck.dragging", 0, 0},         // let go at 3 s
           Expect{"Sparks.red", 0.95, 0.95},      // the torch's colour
           Expect{"Mayfly.alive", 0, 0},          // lifetime 3 s
           Expect{"Still.alive", 1, 1},           // lifetime (0, 0)
           Expect{"Toast.alive", 0, 0},           // faded and gone at 5 s
       }) {
    const double value = Number(line, e.key);
    EXPECT_GE(value, e.low) << e.key << ": " << line;
    EXPECT_LE(value, e.high) << e.key << ": " << line;
  }
  EXPECT_GT(Number(line, "Popper.y"), 0.0) << "thrown up and landed on the ground: " << line;

  const AppRun::SceneRun again = RunBehaviours(6);
  EXPECT_EQ(again.line, line) << "the same seed and script play the same run";
}

TEST(BehavioursRun, WithoutKeysOrTouchesTheirCallersStayQuiet) {
  const AppRun::SceneRun run = RunBehaviours(4, false);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  EXPECT_EQ(Number(run.line, "KeyCaller.calls"), 0) << run.line;
  EXPECT_EQ(Number(run.line, "Row.active"), 5) << "the row as placed: " << run.line;
  EXPECT_EQ(Number(run.line, "Tapper.calls"), 0) << run.line;
  EXPECT_EQ(Number(run.line, "Stack.released"), 0) << run.line;
}

TEST(BehavioursRun, TheEntrySwitchesTheLampOnAndTheBarrierOff) {
  const AppRun::SceneRun before = RunBehaviours(1);
  const AppRun::SceneRun after = RunBehaviours(6);
  ASSERT_FALSE(before.picture.Empty());
  ASSERT_FALSE(after.picture.Empty());
  ASSERT_EQ(after.picture.width, 540);
  EXPECT_EQ(Number(before.line, "Gate.entries"), 0) << before.line;
  // The lamp at world (6, 10.2) and the barrier at (-6, 10.2) seen from above: (487, 111), (53, 111).
  EXPECT_LT(CountAround(before.picture, 487, 111, 14, LampYellow), 20) << "the lamp is off before the entry";
  EXPECT_GT(CountAround(after.picture, 487, 111, 14, LampYellow), 80) << "and lit after it";
  EXPECT_GT(CountAround(before.picture, 53, 111, 14, BarrierGrey), 100) << "the barrier stands before the entry";
  EXPECT_LT(CountAround(after.picture, 53, 111, 14, BarrierGrey), 10) << "and is gone after it";
  long white = 0;
  for (int y = 0; y < after.picture.height; ++y)
    for (int x = 0; x < after.picture.width; ++x) white += LabelWhite(after.picture.At(x, y));
  EXPECT_GT(white, 3000) << "the behaviours' labels";
}

} // namespace
