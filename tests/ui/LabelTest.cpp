/*
 * Checks when text labels redraw and what they show, and how the fill bar measures progress. A
 * label that prints its own redraw count makes the schedule readable as a number, while a small
 * template opens the protected fields of the real labels. Make() puts a label on a fresh text and
 * wires it before any frame runs, because the first draw comes in Start.
 */
#include "UiKitFixture.h"

#include "ui/LabelBase.h"
#include "ui/PlayerToFinishFillBar.h"

#include "core/Unit.h"

using namespace Quarn::UI;

namespace {

// Counts its redraws in the text itself.
class CountingLabel : public LabelBase {
public:
  float UpdateRate() const override { return rate; }
  float StartRate() const override { return start; }
  // Each call changes the count, so a test reads `redraws` or the shown text and never calls this
  // itself.
  std::string GetText() override { return std::to_string(++redraws); }
  void Setup(Engine::UiText& label, std::string preText) {
    _label = &label;
    _preText = std::move(preText);
  }
  float rate = -1;
  float start = 0;
  int redraws = 0;
};

class LabelTest : public UiKitTest::UiKitFixture {
protected:
  template <typename L> L& Make(const std::string& preText = "") {
    text = &Text("label", {0, 0}, {300, 60});
    L& label = text->GetGameObject().AddComponent<L>();
    label.Setup(*text, preText);
    return label;
  }
  Engine::UiText* text = nullptr;
};

// Opens the protected fields of a concrete label for the tests.
template <typename Base> class Open : public Base {
public:
  void Setup(Engine::UiText& label, std::string preText) {
    this->_label = &label;
    this->_preText = std::move(preText);
  }
};

TEST_F(LabelTest, ScheduleFollowsTheRates) {
  struct Case {
    float rate, start;
    int redrawsAfterOneSecond;
  };
  // Frame 0 draws in Start; then every frame, never again, or every rate seconds from start.
  for (const Case& c : {Case{-1, 0, 1 + 60}, Case{0, 0, 1}, Case{0.25f, 0.1f, 1 + 4}, Case{0.5f, 0, 1 + 2}}) {
    auto& label = Make<CountingLabel>();
    label.rate = c.rate;
    label.start = c.start;
    const int before = label.redraws;
    Frames(60);
    // With rate 0.25 and start 0.1 the redraws fall at 0.1, 0.35, 0.6 and 0.85 s, and the next at
    // 1.1 s is too late to count. The every-frame case gives 61 because frame 0 draws in Start and
    // again as a frame.
    EXPECT_EQ(label.redraws - before, c.redrawsAfterOneSecond) << "rate " << c.rate << " start " << c.start;
    scene.Destroy(label.GetGameObject());
    Frames(1);
  }
}

TEST_F(LabelTest, PrefixComesFirst) {
  Make<CountingLabel>("Level ").rate = 0;
  Frames(1);
  EXPECT_EQ(text->Text(), "Level 1");
}

TEST_F(LabelTest, FpsShowsTheRoundedFrameRateFourTimesASecond) {
  Make<Open<FPSLabel>>();
  Frames(1);
  EXPECT_EQ(text->Text(), "60");
  // Slower frames show only at the next quarter second.
  runtime.Frame(1.0 / 30);
  EXPECT_EQ(text->Text(), "60");
  // Nine slow frames add up to 0.3 s, enough to cross a quarter-second redraw; the single one
  // above was not.
  for (int i = 0; i < 8; ++i) runtime.Frame(1.0 / 30);
  EXPECT_EQ(text->Text(), "30");
}

TEST_F(LabelTest, LevelShowsPassedLevelsPlusOneAndDoesNotFollowDuringTheLevel) {
  Make<Open<LevelLabel>>();
  Frames(1);
  EXPECT_EQ(text->Text(), "1");
  Db().PassedLevels.SetValue(4);
  Frames(5);
  EXPECT_EQ(text->Text(), "1") << "the 0.1 s redraw is still to come";
  Frames(3);
  EXPECT_EQ(text->Text(), "5");
  Db().PassedLevels.SetValue(9);
  Frames(600);
  EXPECT_EQ(text->Text(), "5") << "next redraw only after 999 s";
}

TEST_F(LabelTest, PlayerToFinishIsTheShareOfTheWayFromTheStart) {
  Engine::GameObject& player = scene.CreateObject("player");
  player.AddComponent<Quarn::Core::Player>();
  player.GetTransform().SetLocalPosition({3, 0, 10});
  Engine::GameObject& finish = scene.CreateObject("finish");
  finish.SetTag("Finish");
  finish.GetTransform().SetLocalPosition({0, 0, 50});
  auto& bar = Box("bar", {0, 0}, {500, 40}).AddComponent<PlayerToFinishFillBar>();
  Frames(1);
  EXPECT_FLOAT_EQ(bar.Calculate(), 0);
  // Only z counts, measured from where the player stood in the first frame: z = 20 gives (20 - 10)
  // / (50 - 10) = 0.25. Past the finish, or behind the start, the share is held at 1 or 0.
  for (auto [z, expected] : {std::pair{20.0f, 0.25f}, {30.0f, 0.5f}, {50.0f, 1.0f}, {70.0f, 1.0f}, {0.0f, 0.0f}}) {
    player.GetTransform().SetLocalPosition({-5, 0, z});
    EXPECT_FLOAT_EQ(bar.Calculate(), expected) << z;
  }
  scene.Destroy(finish);
  Frames(1);
  EXPECT_FLOAT_EQ(bar.Calculate(), 0) << "no finish, no progress";
}

} // namespace
