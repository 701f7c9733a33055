// Pointer, key and swipe questions answered from the engine's input, fed by a scripted source.

#include "utilities/QInput.h"
#include "utilities/QSwipes.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quarn::Utilities::QInput;
using Quarn::Utilities::QSwipes;
using Quarn::Utilities::SwipeData;
using Quarn::Utilities::SwipeDirection;

// Base for tests whose pointer and key input comes from a script instead of a device. It holds one
// runtime for the length of a test, so a test may call Play again and again, and each script lines
// up with the frame that runtime has reached.
class InputFixture : public ::testing::Test {
protected:
  // Installs a script whose frame numbers ("3f") count from the next frame of this runtime.
  void Play(const std::string& script) {
    // Rewrites each line with its frame number moved on by the frames already run. At frame count
    // 5, "2f pointer up 15 25" becomes "7f pointer up 15 25". A line must begin with a number
    // followed by "f"; an empty line in the middle would make std::stoull throw.
    std::string shifted;
    const std::uint64_t base = runtime.GetTime().frameCount;
    std::size_t start = 0;
    while (start < script.size()) {
      std::size_t end = script.find('\n', start);
      // A last line without a line break ends at the end of the text, and start then lands past
      // the size, which ends the loop.
      if (end == std::string::npos) end = script.size();
      const std::string line = script.substr(start, end - start);
      const std::size_t f = line.find('f');
      shifted += std::to_string(base + std::stoull(line.substr(0, f))) + line.substr(f) + "\n";
      start = end + 1;
    }
    auto parsed = Engine::ScriptedInput::Parse(shifted, "test.input");
    // A fatal assertion leaves only Play, not the test that called it, so after a bad script the
    // test runs on without the new input installed.
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    Engine::InputSystem::Install(runtime, std::make_unique<Engine::ScriptedInput>(std::move(parsed.Value())));
  }

  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
};

// Each string holds pressed, pressing and released for one frame. The press edge lasts one frame
// ("110"), holding gives "010", the lift gives "001" without pressing, and then all three are off.
TEST_F(InputFixture, PrimaryPointerEdgesAndPosition) {
  Play("0f pointer down 10 20\n2f pointer up 15 25\n");
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    runtime.Frame();
    seen.push_back(std::to_string(QInput::IsMousePressed()) + std::to_string(QInput::IsMousePressing()) +
                   std::to_string(QInput::IsMouseReleased()));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"110", "010", "001", "000"}));
  // The position outlives the lift: one frame after the release it is still where the pointer went
  // up.
  EXPECT_EQ(QInput::MousePosition(), glm::vec3(15, 25, 0));
}

// A stands in for Left and S for Down, so all four directions are held at once here and the result
// shows which one wins on each axis.
TEST_F(InputFixture, ArrowKeysAndTheirLetterTwinsGiveDirections) {
  Play("0f key down A\n0f key down Right\n0f key down Up\n0f key down S\n");
  runtime.Frame();
  EXPECT_TRUE(QInput::IsLeftPressed());
  EXPECT_TRUE(QInput::IsLeftPressing());
  EXPECT_TRUE(QInput::IsRightPressing());
  // Right wins over left; down wins over up.
  EXPECT_EQ(QInput::GetDirectionVectorFromArrowKeys({}), glm::vec3(1, 0, -1));
  // The flag picks the axis for up and down: z by default, y when false. Down is -1 in both cases.
  EXPECT_EQ(QInput::GetDirectionVectorFromArrowKeys({}, false), glm::vec3(1, -1, 0));
  std::string order;
  // The callbacks don't follow the winner: each held direction calls its own, in the order left,
  // right, up, down, even where the vector keeps just one per axis.
  QInput::GetDirectionVectorFromArrowKeys(
      {}, [&] { order += "L"; }, [&] { order += "R"; }, [&] { order += "U"; }, [&] { order += "D"; });
  EXPECT_EQ(order, "LRUD");
}

// Angles run clockwise from straight up, and straight up itself is 360, not 0. The direction
// points against the swipe: (1, 0) is 90 degrees and gives (-1, 0), (1, 1) is 45 degrees and gives
// (0, -1), while 360 gives the zero vector.
TEST(QInputMath, SwipeAnglesAndSectors) {
  struct Case {
    glm::vec2 swipe;
    float angle;
    glm::vec2 direction;
  };
  for (const Case& c : {Case{{0, 1}, 360.0f, {0, 0}}, Case{{1, 0}, 90.0f, {-1, 0}}, Case{{0, -1}, 180.0f, {0, 1}},
                        Case{{-1, 0}, 270.0f, {1, 0}}, Case{{1, 1}, 45.0f, {0, -1}}}) {
    EXPECT_NEAR(QInput::GetAngleFromSwipe(c.swipe), c.angle, 1e-3f) << c.swipe.x << "," << c.swipe.y;
    EXPECT_EQ(QInput::GetDirectionVectorFromSwipe(c.swipe), c.direction) << c.swipe.x << "," << c.swipe.y;
  }
  // Without input every answer is "nothing".
  EXPECT_FALSE(QInput::IsMousePressed());
  EXPECT_FALSE(QInput::IsMouseOverUI());
}

// Adds a swipe detector to the scene and gathers what it reports. The event is static and outlives
// the fixture, and the handler holds a pointer to the fixture, so TearDown must unsubscribe it
// before the fixture goes.
class SwipeFixture : public InputFixture {
protected:
  void SetUp() override {
    swipes = &runtime.ActiveScene().CreateObject("Swipes").AddComponent<QSwipes>();
    subscription = QSwipes::SwipeHappened.Subscribe([this](const SwipeData& data) { seen.push_back(data); });
  }
  void TearDown() override { QSwipes::SwipeHappened.Unsubscribe(subscription); }

  QSwipes* swipes = nullptr;
  std::vector<SwipeData> seen;
  Quarn::Utilities::SwipeEvent::Subscription subscription;
};

// A travel of 9 reports nothing and 11 reports a swipe. A diagonal of (-20, 20) counts as Left, so
// equal travel goes to the horizontal axis. In the last case two moves of 15 give a report each,
// and the lift in the same place adds none.
TEST_F(SwipeFixture, ThresholdAndDirection) {
  struct Case {
    const char* script;
    std::vector<SwipeDirection> expected;
  };
  for (const Case& c :
       {Case{"0f pointer down 100 100\n1f pointer move 109 100\n2f pointer up 109 100\n", {}},
        Case{"0f pointer down 100 100\n1f pointer move 111 100\n2f pointer up 111 100\n", {SwipeDirection::Right}},
        Case{"0f pointer down 100 100\n1f pointer move 80 120\n2f pointer up 80 120\n", {SwipeDirection::Left}},
        Case{"0f pointer down 100 100\n1f pointer move 100 70\n2f pointer up 100 70\n", {SwipeDirection::Down}},
        Case{"0f pointer down 100 100\n1f pointer move 100 115\n2f pointer move 100 130\n"
             "3f pointer up 100 130\n",
             {SwipeDirection::Up, SwipeDirection::Up}}}) {
    seen.clear();
    Play(c.script);
    // Five frames cover the longest script, whose last event falls on its fourth frame, so the
    // pointer is up again before the next case begins.
    runtime.RunFrames(5);
    std::vector<SwipeDirection> directions;
    for (const SwipeData& data : seen) directions.push_back(data.direction);
    EXPECT_EQ(directions, c.expected) << c.script;
  }
}

TEST_F(SwipeFixture, OnlyAfterReleaseReportsOnceWhenTheFingerLifts) {
  swipes->detectSwipeOnlyAfterRelease = true;
  Play("0f pointer down 100 100\n1f pointer move 130 100\n2f pointer move 160 100\n4f pointer up 160 100\n");
  // These four frames end just before the lift at 4f; 60 units of travel have gone unreported
  // until then.
  runtime.RunFrames(4);
  EXPECT_TRUE(seen.empty());
  runtime.RunFrames(2);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].direction, SwipeDirection::Right);
  // The data names the lift point as the start and the first touch as the end, while the direction
  // still follows the finger. End minus start therefore points against the swipe.
  EXPECT_EQ(seen[0].startPosition, glm::vec2(160, 100));
  EXPECT_EQ(seen[0].endPosition, glm::vec2(100, 100));
}

} // namespace
