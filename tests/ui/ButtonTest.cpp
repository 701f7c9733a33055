/*
 * Drives the UI buttons with scripted pointer moves, presses and releases and compares the events
 * they raise with an expected order. Most tests build a button through ButtonTest, whose shared
 * log receives the button's five event lists; the expected logs therefore depend on the pointer's
 * earlier position as well as on the press itself. The later tests cover components that react to
 * a click or to the money in the database, and PurchaseButtonTest adds a button with a cost and
 * two labels.
 */
#include "UiKitFixture.h"

#include "ui/AddMoneyOnClick.h"
#include "ui/PurchaseButton.h"
#include "ui/QButton.h"
#include "ui/QButtonListener.h"
#include "ui/ShowDebugConsoleOnClick.h"
#include "ui/SpriteButton.h"

#include "engine/platform/DebugConsole.h"
#include "engine/ui/CanvasGroup.h"

using namespace Quarn::UI;
using UiKitTest::Log;

namespace {

// Logs every event list of a button as it is raised.
void Record(QButton& button, Log& log) {
  // The listeners hold the log by reference, so two buttons recorded into one log interleave their
  // events in the order they are raised.
  button.PointerDown.AddListener([&log] { log.push_back("PointerDown"); });
  button.PointerUp.AddListener([&log] { log.push_back("PointerUp"); });
  button.Clicked.AddListener([&log] { log.push_back("Clicked"); });
  button.MouseEnter.AddListener([&log] { log.push_back("MouseEnter"); });
  button.MouseExit.AddListener([&log] { log.push_back("MouseExit"); });
}

class CountingListener : public QButtonListener {
public:
  void OnClick() override { ++clicks; }
  int clicks = 0;
};

class ButtonTest : public UiKitTest::UiKitFixture {
protected:
  QButton& MakeButton(const std::string& name, glm::vec2 min, glm::vec2 size = {200, 100}) {
    // The image comes first because it is the graphic that the pointer ray hits; the button is
    // added to the same object.
    Engine::UiImage& image = Image(name, min, size);
    QButton& button = image.GetGameObject().AddComponent<QButton>();
    Record(button, log);
    return button;
  }
  Log log;
};

TEST_F(ButtonTest, PressAndReleaseRaiseInTheUiOrder) {
  MakeButton("a", {100, 100});
  Move({150, 150});
  Click({150, 150});
  // The button covers x 100 to 300 and y 100 to 200, so this point is well outside it and raises
  // the exit.
  Move({900, 900});
  EXPECT_EQ(log, (Log{"MouseEnter", "PointerDown", "PointerUp", "Clicked", "MouseExit"}));
}

TEST_F(ButtonTest, ClickIsPointerDownRaisesClickedOnceOnTheDown) {
  QButton& button = MakeButton("a", {100, 100});
  button.SetPointerDownAsClick();
  Move({150, 150});
  // Drops the MouseEnter of the move, leaving just the events of the press to compare.
  log.clear();
  Down({150, 150});
  EXPECT_EQ(log, (Log{"PointerDown", "Clicked"}));
  Up({150, 150});
  EXPECT_EQ(log, (Log{"PointerDown", "Clicked", "PointerUp"})) << "no second Clicked on the click";
}

TEST_F(ButtonTest, ClickNeedsDownAndUpOnTheSameButton) {
  MakeButton("a", {100, 100});
  QButton& b = MakeButton("b", {500, 100});
  Log bLog;
  // Both buttons already write to the shared log; the second log tells whether a Clicked came from
  // b in particular.
  b.Clicked.AddListener([&bLog] { bLog.push_back("b.Clicked"); });
  // There was no move before this press, so the press itself brings the MouseEnter. The later exit
  // is from a and the second enter is from b.
  Down({150, 150});
  Move({550, 150});
  Up({550, 150});
  EXPECT_EQ(log, (Log{"MouseEnter", "PointerDown", "MouseExit", "MouseEnter", "PointerUp"}))
      << "up goes to the pressed button; nobody clicks";
  EXPECT_TRUE(bLog.empty());
}

TEST_F(ButtonTest, NonInteractiveButtonRaisesNothing) {
  QButton& button = MakeButton("a", {100, 100});
  button.SetInteractive(false);
  Move({150, 150});
  Click({150, 150});
  // Leaves the button while it is still non-interactive, so the click after SetInteractive(true)
  // enters it afresh and the expected log starts with MouseEnter.
  Move({900, 900});
  EXPECT_TRUE(log.empty());
  button.SetInteractive(true);
  Click({150, 150});
  EXPECT_EQ(log, (Log{"MouseEnter", "PointerDown", "PointerUp", "Clicked"}));
}

TEST_F(ButtonTest, ACanvasGroupAtAlphaZeroOverTheButtonTakesTheClick) {
  MakeButton("a", {100, 100});
  // Created after the button and as large as the whole 1080 x 1920 layout, so it lies on top and
  // the ray meets it first.
  Engine::GameObject& overlay = Box("overlay", {0, 0}, {1080, 1920});
  overlay.AddComponent<Engine::UiImage>();
  auto& group = overlay.AddComponent<Engine::CanvasGroup>();
  group.alpha = 0;
  Click({150, 150});
  EXPECT_TRUE(log.empty()) << "an invisible group still blocks the ray";
  group.blocksRaycasts = false;
  Click({150, 150});
  EXPECT_EQ(log, (Log{"MouseEnter", "PointerDown", "PointerUp", "Clicked"}));
}

TEST_F(ButtonTest, NonInteractiveFadesGraphicsOnceAndInteractiveRestoresFullAlpha) {
  QButton& button = MakeButton("a", {100, 100});
  Engine::UiImage& face = *button.GetComponent<Engine::UiImage>();
  Engine::UiText& label = Text("label", {0, 0}, {100, 50}, &button.GetGameObject());
  // Starts below the faded value to show that fading sets the alpha rather than multiplying it:
  // 0.5 becomes 0.7, not 0.35.
  label.SetAlpha(0.5f);
  Engine::UiImage& hidden = Image("hidden", {0, 0}, {10, 10}, &button.GetGameObject());
  hidden.GetGameObject().SetActive(false);

  button.SetInteractive(false);
  EXPECT_FLOAT_EQ(face.Alpha(), 0.7f);
  EXPECT_FLOAT_EQ(label.Alpha(), 0.7f);
  EXPECT_FLOAT_EQ(hidden.Alpha(), 1.0f) << "inactive children keep their alpha";

  // A marker value: a second fade would overwrite 0.2 with 0.7, so finding it unchanged proves
  // that the repeated call did nothing.
  face.SetAlpha(0.2f);
  button.SetInteractive(false);
  EXPECT_FLOAT_EQ(face.Alpha(), 0.2f) << "the same value again fades nothing";

  button.SetInteractive(true);
  EXPECT_FLOAT_EQ(face.Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(label.Alpha(), 1.0f) << "semi-transparent in the editor, opaque once interactive again";
}

TEST_F(ButtonTest, ListenerClicksWhileEnabledOnly) {
  QButton& button = MakeButton("a", {100, 100});
  auto& listener = button.GetGameObject().AddComponent<CountingListener>();
  EXPECT_EQ(listener.Button(), &button);
  Click({150, 150});
  EXPECT_EQ(listener.clicks, 1);
  // Disabling must drop the subscription to the button and enabling must add it back. The last
  // click raises the count from 1 to 2; a leftover subscription would make it 3.
  listener.SetEnabled(false);
  Click({150, 150});
  EXPECT_EQ(listener.clicks, 1);
  listener.SetEnabled(true);
  Click({150, 150});
  EXPECT_EQ(listener.clicks, 2) << "enabled again: one subscription, not two";
}

TEST_F(ButtonTest, ListenerWithoutAButtonSaysSo) {
  // The capture has to exist before the component is added, because the message is logged while it
  // is being added.
  Engine::Log::Capture capture;
  Box("lonely", {0, 0}, {10, 10}).AddComponent<CountingListener>();
  EXPECT_TRUE(capture.Contains("needs a QButton on its object"));
}

TEST_F(ButtonTest, SpriteButtonFaceDropsOntoItsBaseWhilePressed) {
  Engine::GameObject& root = Box("sprite", {100, 100}, {300, 150});
  root.AddComponent<Engine::UiImage>().SetAlpha(0); // the hit area
  Engine::GameObject& base = Box("base", {0, 0}, {300, 140}, &root);
  base.AddComponent<Engine::UiImage>();
  // The face and the text rest 10 units above the base, and pressing moves both down to the base's
  // position at height 0.
  Engine::GameObject& face = Box("face", {0, 10}, {300, 140}, &root);
  face.AddComponent<Engine::UiImage>();
  Engine::UiText& text = Text("text", {0, 10}, {300, 140}, &root);
  auto& button = root.AddComponent<SpriteButton>();
  button.foreground = face.GetComponent<Engine::RectTransform>();
  button.background = base.GetComponent<Engine::RectTransform>();
  button.text = &text;
  button.SetEnabled(false);
  button.SetEnabled(true); // records the positions from the fields set above

  // The root spans x 100 to 400 and y 100 to 250, so this point hits its transparent image, which
  // still takes the ray at alpha 0.
  Down({200, 150});
  EXPECT_EQ(face.GetComponent<Engine::RectTransform>()->anchoredPosition, glm::vec2(0, 0));
  EXPECT_EQ(text.GetComponent<Engine::RectTransform>()->anchoredPosition, glm::vec2(0, 0));
  EXPECT_FALSE(base.ActiveSelf());
  Up({200, 150});
  EXPECT_EQ(face.GetComponent<Engine::RectTransform>()->anchoredPosition, glm::vec2(0, 10));
  EXPECT_EQ(text.GetComponent<Engine::RectTransform>()->anchoredPosition, glm::vec2(0, 10));
  EXPECT_TRUE(base.ActiveSelf());
}

class PurchaseButtonTest : public ButtonTest {
protected:
  PurchaseButton& MakePurchase(float cost) {
    Engine::GameObject& object = Box("buy", {100, 100}, {200, 100});
    object.AddComponent<Engine::UiImage>();
    price = &Text("price", {0, 0}, {200, 100}, &object);
    // Has no parent here, so it is outside the button's object and can change only through
    // otherActivityAssociatedLabels.
    other = &Text("other", {0, 300}, {200, 100});
    // Inactive while the fields are set, so the button starts up with its labels and cost already
    // in place.
    object.SetActive(false);
    auto& button = object.AddComponent<PurchaseButton>();
    button.priceLabel = price;
    button.otherActivityAssociatedLabels = {other};
    button.SetCost(cost);
    object.SetActive(true);
    return button;
  }
  Engine::UiText* price = nullptr;
  Engine::UiText* other = nullptr;
};

TEST_F(PurchaseButtonTest, FollowsTheMoneyAtTheCost) {
  Db().Money.SetValue(40);
  PurchaseButton& button = MakePurchase(100);
  EXPECT_FALSE(button.IsInteractive());
  EXPECT_FLOAT_EQ(other->Alpha(), 0.7f);
  // Changing the value is enough to update the button: no frame runs between the assignment and
  // the checks.
  Db().Money.SetValue(100);
  EXPECT_TRUE(button.IsInteractive()) << "exactly the cost is enough";
  EXPECT_FLOAT_EQ(other->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(price->Alpha(), 1.0f);
  Db().Money.SetValue(99);
  EXPECT_FALSE(button.IsInteractive());
  EXPECT_FLOAT_EQ(price->Alpha(), 0.7f);
  button.SetEnabled(false);
  Db().Money.SetValue(500);
  EXPECT_FALSE(button.IsInteractive()) << "a disabled button no longer follows the money";
}

TEST_F(PurchaseButtonTest, CostLabelRoundsHalfToEven) {
  PurchaseButton& button = MakePurchase(0);
  // 12.5 and 13.5 are exact in binary, so both are true ties: they go to the even neighbours 12
  // and 14, where rounding half up would give 13 and 14.
  for (auto [cost, text] : {std::pair{12.5f, "12$"}, {13.5f, "14$"}, {99.4f, "99$"}, {0.0f, "0$"}}) {
    button.SetCost(cost);
    EXPECT_EQ(price->Text(), text) << cost;
    EXPECT_FLOAT_EQ(button.Cost(), cost);
  }
}

TEST_F(ButtonTest, AddMoneyOnClickCreditsTheDatabase) {
  Db().Money.SetValue(5);
  QButton& button = MakeButton("add", {100, 100});
  button.GetGameObject().AddComponent<AddMoneyOnClick>();
  Click({150, 150});
  Click({150, 150});
  // The starting 5 plus 10 for each of the two clicks.
  EXPECT_EQ(Db().Money.Value(), 25);
}

TEST_F(ButtonTest, ShowDebugConsoleOnClickOpensTheConsoleAskingItsEntryCheck) {
  Engine::DebugConsole& console = runtime.AddSystem<Engine::DebugConsole>(runtime);
  int asked = 0;
  // Refuses the first call, when asked becomes 1, and agrees from the second on; the counter also
  // shows that each click asks exactly once.
  console.SetEntryCheck([&] { return ++asked > 1; });
  QButton& button = MakeButton("console", {100, 100});
  button.GetGameObject().AddComponent<ShowDebugConsoleOnClick>();
  Click({150, 150});
  EXPECT_FALSE(console.IsOpen()) << "the entry check refused the first time";
  Click({150, 150});
  EXPECT_TRUE(console.IsOpen());
  EXPECT_EQ(asked, 2);
}

} // namespace
