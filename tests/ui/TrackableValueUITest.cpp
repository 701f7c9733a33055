/*
 * Tests a money label that can count up to its value, a row of dots and a label showing a random
 * phrase. The money panel and the dot row are built inactive, given their fields and then
 * activated, because enabling a view makes its first draw. After that the tests change the tracked
 * value and read the text, the active bodies or the local scale, which leaves one during a punch.
 * Redraws are read right after the change, while counting and the movement of a punch need frames
 * of 1/60 s.
 */
#include "UiKitFixture.h"

#include "ui/DotView.h"
#include "ui/MoneyLabel.h"
#include "ui/RandomPhraseLabel.h"

#include "utilities/QMath.h"

#include <algorithm>
#include <stdexcept>

using namespace Quarn::UI;

namespace {

// Opens a view's fields for the tests (a scene file sets them).
template <typename Base> class Open : public Base {
public:
  void Setup(Engine::UiText* label, Engine::GameObject* icon, PunchMode mode, float duration, float delay = 0) {
    this->_label = label;
    this->_icon = icon;
    this->_punchMode = mode;
    this->_numericAnimationDuration = duration;
    this->_numericAnimationDelay = delay;
  }
};

class TextView : public TrackableValueUI<std::string> {
public:
  Quarn::Common::TrackableValue<std::string>* FindTrackable() override { return &value; }
  Quarn::Common::TrackableValue<std::string> value{"hello"};
};

class TrackableValueUITest : public UiKitTest::UiKitFixture {
protected:
  // A counter panel with an icon and a label; the view is enabled once its fields are set.
  Open<MoneyLabel>& Money(PunchMode mode, float duration, float delay = 0) {
    Engine::GameObject& panel = Box("counter", {100, 1500}, {500, 150});
    icon = &Image("icon", {0, 0}, {100, 100}, &panel).GetGameObject();
    label = &Text("label", {120, 0}, {300, 120}, &panel);
    // On an active panel the view would be enabled as soon as it is added, with label and icon
    // still unset, so the panel stays off until Setup has run.
    panel.SetActive(false);
    auto& view = panel.AddComponent<Open<MoneyLabel>>();
    view.Setup(label, icon, mode, duration, delay);
    panel.SetActive(true);
    return view;
  }
  // A punch that has just begun may not have moved the scale yet, so callers run a few frames
  // before they ask.
  bool Punched(Engine::GameObject& object) { return object.GetTransform().LocalScale() != glm::vec3(1); }
  Engine::GameObject* icon = nullptr;
  Engine::UiText* label = nullptr;
};

TEST_F(TrackableValueUITest, MoneyWithoutCountingShowsEveryDigitWithADollar) {
  Db().Money.SetValue(12);
  Money(PunchMode::Icon, -1);
  EXPECT_EQ(label->Text(), "12$");
  // 12 + 16,777,205 = 16,777,217, which is 2^24 + 1; a float on the way to the text would round it
  // to 16777216. The 2^40 below does not fit in 32 bits either.
  Db().AddMoney(16'777'205);
  EXPECT_EQ(label->Text(), "16777217$"); // one past what a float holds exactly
  Db().Money.SetValue(std::int64_t{1} << 40);
  EXPECT_EQ(label->Text(), "1099511627776$");
}

TEST_F(TrackableValueUITest, CountingFromZeroReachesTheValueThenPunches) {
  Db().Money.SetValue(500);
  auto& view = Money(PunchMode::Icon, 0.5f);
  // 15 frames are 0.25 s, half of the 0.5 s count, so the number must lie strictly between the
  // ends. 17 more make about 0.53 s, just past the end.
  Frames(15);
  const int midway = std::stoi(label->Text());
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 500);
  EXPECT_EQ(label->Text().find('$'), std::string::npos) << "counting shows plain numbers";
  EXPECT_FALSE(view.PunchTween().IsActive());
  Frames(17);
  EXPECT_EQ(label->Text(), "500");
  EXPECT_TRUE(view.PunchTween().IsActive()) << "the count's end punches";
  Frames(2);
  EXPECT_TRUE(Punched(*icon));
}

TEST_F(TrackableValueUITest, ALaterCountStartsFromTheLastValueCountedTo) {
  Db().Money.SetValue(100);
  Money(PunchMode::Icon, 0.2f, -3);
  Frames(20);
  EXPECT_EQ(label->Text(), "100");
  Db().Money.SetValue(200);
  // One frame is a twelfth of the 0.2 s count. From zero at an even pace it would show about 17,
  // so 100 or more means that the count began at the previous value.
  Frames(1);
  EXPECT_GE(std::stoi(label->Text()), 100);
  Frames(20);
  EXPECT_EQ(label->Text(), "200");
}

TEST_F(TrackableValueUITest, AChangeInTheFirstTenthOfASecondRedrawsWithoutAPunch) {
  auto& view = Money(PunchMode::Icon, -1);
  // 3 frames are 0.05 s, inside the quiet tenth of a second; the 5 frames further down bring the
  // total to 0.13 s, past it.
  Frames(3);
  Db().Money.SetValue(7);
  EXPECT_EQ(label->Text(), "7$");
  EXPECT_FALSE(view.PunchTween().IsActive());
  Frames(5);
  Db().Money.SetValue(8);
  EXPECT_TRUE(view.PunchTween().IsActive());
}

TEST_F(TrackableValueUITest, PunchModeChoosesWhatIsPunched) {
  struct Case {
    PunchMode mode;
    bool icon, label;
  };
  // The Both row expects the label to move and the icon to stay at scale one, the same as the
  // Label row.
  for (const Case& c : {Case{PunchMode::Icon, true, false}, Case{PunchMode::Label, false, true},
                        Case{PunchMode::Both, false, true}, Case{PunchMode::None, false, false}}) {
    auto& view = Money(c.mode, -1);
    Frames(10);
    Db().Money.SetValue(Db().Money.Value() + 1);
    Frames(3);
    EXPECT_EQ(Punched(*icon), c.icon) << static_cast<int>(c.mode);
    EXPECT_EQ(Punched(label->GetGameObject()), c.label) << static_cast<int>(c.mode);
    // Removes this panel before the next case adds its own, so that an old view does not react to
    // the money too. The next Money call points icon and label at the new panel.
    scene.Destroy(view.GetGameObject());
    Frames(1);
  }
}

TEST_F(TrackableValueUITest, CountingANonNumericValueFails) {
  auto& view = Text("label", {0, 0}, {100, 100}).GetGameObject().AddComponent<Open<TextView>>();
  view.Setup(nullptr, nullptr, PunchMode::None, 0.5f);
  try {
    view.Redraw("x");
    FAIL() << "expected an error";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "If you want numeric animation, label also should be float or int!");
  }
}

// The money lives in the database component: once that is gone the view must not touch it, not
// even to unsubscribe (the sanitizer build sees a read of the freed value).
TEST_F(TrackableValueUITest, AViewOutlivingTheDatabaseDisablesQuietly) {
  Db().Money.SetValue(7);
  auto& view = Money(PunchMode::Icon, -1);
  EXPECT_EQ(label->Text(), "7$");
  scene.Destroy(Db().GetGameObject());
  Frames(1);
  // Capturing starts after the database is gone, so the lines checked come from disabling the view
  // and from the frame after it.
  Engine::Log::Capture capture;
  view.SetEnabled(false);
  EXPECT_FALSE(view.IsActiveAndEnabled());
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_EQ(label->Text(), "7$") << "the last value stays shown";
  Frames(1);
  EXPECT_TRUE(capture.Lines().empty());
}

class CountView : public DotView {
public:
  Quarn::Common::TrackableValue<std::int32_t>* Trackable() override { return &count; }
  Quarn::Common::TrackableValue<std::int32_t> count{2};
};

class OpenDot : public Dot {
public:
  void Setup(Engine::GameObject& on, Engine::GameObject& off) {
    _onBody = &on;
    _offBody = &off;
  }
};

class DotViewTest : public UiKitTest::UiKitFixture {
protected:
  // A row of three dots, each with an "on" and an "off" body; the view is enabled last.
  CountView& Row(std::int32_t count) {
    Engine::GameObject& row = Box("row", {0, 0}, {600, 100});
    row.SetActive(false);
    for (int i = 0; i < 3; ++i) {
      Engine::GameObject& dot = Box("dot" + std::to_string(i), {i * 200.0f, 0}, {100, 100}, &row);
      on.push_back(&Image("on", {0, 0}, {100, 100}, &dot).GetGameObject());
      off.push_back(&Image("off", {0, 0}, {100, 100}, &dot).GetGameObject());
      dot.AddComponent<OpenDot>().Setup(*on.back(), *off.back());
    }
    auto& view = row.AddComponent<CountView>();
    view.count.SetValue(count);
    row.SetActive(true);
    return view;
  }
  std::vector<bool> Filled() const {
    std::vector<bool> result;
    // Both bodies shown, or both hidden, reads as not filled, the same as a plain empty dot.
    for (std::size_t i = 0; i < on.size(); ++i) result.push_back(on[i]->ActiveSelf() && !off[i]->ActiveSelf());
    return result;
  }
  // Entry i of each list belongs to dot i. Row appends to both, so a test calls it once.
  std::vector<Engine::GameObject*> on, off;
};

TEST_F(DotViewTest, FillsTheFirstCountDotsAndClampsOutsideTheRow) {
  CountView& view = Row(2);
  ASSERT_EQ(view.Dots().size(), 3u);
  EXPECT_EQ(Filled(), (std::vector<bool>{true, true, false}));
  // The counts pass through one view in turn: 5 fills all three dots, -2 none, and the final 1
  // shows that an emptied row fills again.
  for (auto [count, expected] : {std::pair{0, std::vector<bool>{false, false, false}},
                                 {5, std::vector<bool>{true, true, true}},
                                 {-2, std::vector<bool>{false, false, false}},
                                 {1, std::vector<bool>{true, false, false}}}) {
    view.count.SetValue(count);
    EXPECT_EQ(Filled(), expected) << count;
  }
}

TEST_F(DotViewTest, DotsPunchOnlyFromATenthOfASecondAfterTheirFirstFrame) {
  CountView& view = Row(1);
  // The change to 2 comes after 2 frames and is checked after 4, about 0.07 s. The change to 3
  // comes after 14 frames, about 0.23 s, when punches are allowed.
  Frames(2);
  view.count.SetValue(2);
  Frames(2);
  for (auto* body : on) EXPECT_EQ(body->GetTransform().LocalScale(), glm::vec3(1));
  Frames(10);
  view.count.SetValue(3);
  Frames(2);
  for (auto* body : on) EXPECT_NE(body->GetTransform().LocalScale(), glm::vec3(1)) << "a redraw punches every dot";
}

TEST_F(TrackableValueUITest, RandomPhraseNeedsATextAndDrawsFromItsPhrases) {
  Engine::Log::Capture capture;
  auto& lonely = Box("lonely", {0, 0}, {10, 10}).AddComponent<RandomPhraseLabel>();
  try {
    // Called by hand, Start throws into the test. The component stays in the scene, so the frame
    // run further down meets the same error, and there the loop logs it.
    lonely.Start();
    FAIL() << "expected an error";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "text wanted to have default font");
  }
  struct Phrases : RandomPhraseLabel {
    void Setup(std::vector<std::string> phrases) { _phrases = std::move(phrases); }
  };
  const std::vector<std::string> phrases{"one", "two", "three"};
  Engine::UiText& text = Text("phrase", {0, 0}, {300, 60});
  auto& label = text.GetGameObject().AddComponent<Phrases>();
  label.Setup(phrases);
  Frames(1);
  EXPECT_NE(std::find(phrases.begin(), phrases.end(), text.Text()), phrases.end()) << text.Text();
  EXPECT_TRUE(capture.Contains("text wanted to have default font")) << "the frame loop logs the failed first frame";
}

} // namespace
