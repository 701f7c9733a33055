/*
 * Drives the UI animations with simulated pointer input and stepped frames, then checks what they
 * leave on scales, colours and corner radii. The fixture builds each button inside a scene batch,
 * and a setup callback fills in the animation before the batch ends. A test then presses, hovers
 * or releases and steps enough frames for the 0.2 s change to finish. CountingAnim has counters in
 * place of a visual effect, so the event tests can check results without stepping frames. The last
 * test starts tweens directly and compares what raycasts hit with how many layouts ran.
 */
#include "ui/UiKitFixture.h"

#include "animations/ColorUIAnim.h"
#include "animations/RoundnessUIAnim.h"
#include "animations/SizeUIAnim.h"
#include "ui/QButton.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RoundedImage.h"

using namespace Quarn::Animations;

namespace {

class CountingAnim : public UIAnim {
public:
  void Positive() override { ++positives; }
  void Negative() override { ++negatives; }
  int positives = 0;
  int negatives = 0;
};

class UIAnimTest : public UiKitTest::UiKitFixture {
protected:
  // A 200 x 100 button at (100, 100) with an image; the animation is added with its fields set
  // before it is created, as a scene file does.
  template <typename Anim, typename Setup> Anim& Button(Setup setup) {
    scene.BeginBatch();
    Engine::GameObject& object = Box("button", {100, 100}, {200, 100});
    object.AddComponent<Engine::UiImage>();
    Anim& anim = object.AddComponent<Anim>();
    // Setup gets the object as well as the animation, so a test can add children or a second
    // animation in the same batch. Children made here are already present when an empty target
    // list is filled.
    setup(object, anim);
    scene.EndBatch(true);
    return anim;
  }
  template <typename Anim> Anim& Button() {
    return Button<Anim>([](Engine::GameObject&, Anim&) {});
  }
  static constexpr glm::vec2 inside{150, 150};
  static constexpr int frames020 = 13; // 0.2 s and a frame
};

// The helper adds only an image and the animation, so the QButton found here came from the
// animation. One click is a press and a release, hence one positive and one negative.
TEST_F(UIAnimTest, AButtonIsAddedWhenTheObjectHasNone) {
  auto& anim = Button<CountingAnim>();
  ASSERT_NE(anim.GetComponent<Quarn::UI::QButton>(), nullptr);
  Click(inside);
  EXPECT_EQ(anim.positives, 1);
  EXPECT_EQ(anim.negatives, 1);
}

// Both animations sit on one object, so each step also shows that the other one stays quiet.
// Releasing while still inside ends the click but not the hover, which ends only when the pointer
// leaves.
TEST_F(UIAnimTest, ClickFollowsDownAndUpHoverFollowsEnterAndExit) {
  CountingAnim* hoverAnim = nullptr;
  auto& click = Button<CountingAnim>([&](Engine::GameObject& object, CountingAnim&) {
    hoverAnim = &object.AddComponent<CountingAnim>();
    hoverAnim->eventType = UIEvent::Hover;
  });
  CountingAnim& hover = *hoverAnim;
  Move(inside);
  EXPECT_EQ(hover.positives, 1);
  EXPECT_EQ(click.positives, 0);
  Down(inside);
  EXPECT_EQ(click.positives, 1);
  Up(inside);
  EXPECT_EQ(click.negatives, 1);
  EXPECT_EQ(hover.negatives, 0);
  Move({900, 900});
  EXPECT_EQ(hover.negatives, 1);
}

// Enabling again adds to the earlier reaction instead of replacing it: after one off and on cycle
// a single click counts 2 and 2, not 1 and 1.
TEST_F(UIAnimTest, EnabledTwiceReactsTwiceToEachPress) {
  auto& anim = Button<CountingAnim>();
  anim.SetEnabled(false);
  anim.SetEnabled(true);
  Click(inside);
  EXPECT_EQ(anim.positives, 2);
  EXPECT_EQ(anim.negatives, 2);
}

TEST_F(UIAnimTest, SizeShrinksWhileHeldAndReturnsOnRelease) {
  auto& anim = Button<SizeUIAnim>();
  Engine::Transform& transform = anim.GetTransform();
  Down(inside);
  // Six of the 13 frames stop partway, so the scale must lie strictly between 1 and 0.9. A jump
  // straight to the end value would fail here.
  Frames(6);
  EXPECT_LT(transform.LocalScale().x, 1.0f);
  EXPECT_GT(transform.LocalScale().x, 0.9f);
  Frames(frames020 - 6);
  EXPECT_FLOAT_EQ(transform.LocalScale().x, 0.9f);
  EXPECT_FLOAT_EQ(transform.LocalScale().y, 0.9f);
  Up(inside);
  Frames(frames020);
  EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.0f);
}

// With a relative change the target alpha is an offset: the face goes from 1 to 1 - 0.3 = 0.7 and
// the child from 0.8 to 0.5. The red in the same target colour must have no effect.
TEST_F(UIAnimTest, RelativeAlphaDimsEachGraphicFromItsOwnAlpha) {
  Engine::UiImage* child = nullptr;
  auto& anim = Button<ColorUIAnim>([&](Engine::GameObject& object, ColorUIAnim& a) {
    child = &Image("child", {0, 0}, {50, 50}, &object);
    child->SetAlpha(0.8f);
    a.isAlphaOnly = true;
    a.isRelative = true;
    a.to = Engine::Color(1, 0, 0, -0.3f);
  });
  Engine::UiImage& face = *anim.GetComponent<Engine::UiImage>();
  ASSERT_EQ(anim.targetGraphics.size(), 2u) << "an empty list takes the graphics of the object and its children";
  Down(inside);
  Frames(frames020);
  EXPECT_NEAR(face.Alpha(), 0.7f, 1e-5);
  EXPECT_NEAR(child->Alpha(), 0.5f, 1e-5);
  EXPECT_EQ(face.color.g, 1.0f) << "alpha only: the colour stays";
  Up(inside);
  Frames(frames020);
  EXPECT_NEAR(face.Alpha(), 1.0f, 1e-5);
  EXPECT_NEAR(child->Alpha(), 0.8f, 1e-5);
}

// No target is set, so this also pins the defaults: red goes to 0 and alpha to 0.7. Release must
// bring back the colour given in setup, not plain white.
TEST_F(UIAnimTest, ColourTintsAndReturnsToTheRecordedColour) {
  auto& anim = Button<ColorUIAnim>([](Engine::GameObject& object, ColorUIAnim&) {
    object.GetComponent<Engine::UiImage>()->color = Engine::Color(0.2f, 0.4f, 0.6f, 1);
  });
  Engine::UiImage& face = *anim.GetComponent<Engine::UiImage>();
  Down(inside);
  Frames(frames020);
  EXPECT_NEAR(face.color.r, 0, 1e-5);
  EXPECT_NEAR(face.color.a, 0.7f, 1e-5);
  Up(inside);
  Frames(frames020);
  EXPECT_NEAR(face.color.r, 0.2f, 1e-5);
  EXPECT_NEAR(face.color.b, 0.6f, 1e-5);
  EXPECT_NEAR(face.color.a, 1.0f, 1e-5);
}

// All four radii of the first target are recorded, yet release uses only the first of them for
// every corner. The first image therefore ends at 4 all round instead of 4, 8, 8, 8, and the
// second does not get its 20 back.
TEST_F(UIAnimTest, RoundnessReturnsEveryTargetToTheFirstTargetsFirstRadius) {
  Engine::RoundedImage* first = nullptr;
  Engine::RoundedImage* second = nullptr;
  auto& anim = Button<RoundnessUIAnim>([&](Engine::GameObject& object, RoundnessUIAnim& a) {
    first = &Box("first", {0, 0}, {50, 50}, &object).AddComponent<Engine::RoundedImage>();
    first->SetRadii({4, 8, 8, 8});
    second = &Box("second", {60, 0}, {50, 50}, &object).AddComponent<Engine::RoundedImage>();
    second->SetRadius(20);
    a.to = 30;
  });
  EXPECT_EQ(anim.originalRadius, glm::vec4(4, 8, 8, 8));
  Down(inside);
  Frames(frames020);
  EXPECT_EQ(first->radii, glm::vec4(30));
  EXPECT_EQ(second->radii, glm::vec4(30));
  Up(inside);
  Frames(frames020);
  EXPECT_EQ(first->radii, glm::vec4(4));
  EXPECT_EQ(second->radii, glm::vec4(4)) << "the first target's first radius, whatever its own were";
}

TEST_F(UIAnimTest, ADestroyedGraphicStopsItsTweenQuietly) {
  auto& anim = Button<ColorUIAnim>([&](Engine::GameObject& object, ColorUIAnim&) {
    Image("child", {0, 0}, {50, 50}, &object);
  });
  Down(inside);
  Frames(2);
  // Entry 1 is the child, destroyed two frames into its tween. The remaining frames and the
  // release then run with that target gone, and the face must still return to full alpha.
  scene.Destroy(anim.targetGraphics[1].Get()->GetGameObject());
  Frames(frames020);
  Up(inside);
  Frames(frames020);
  EXPECT_NEAR(anim.GetComponent<Engine::UiImage>()->Alpha(), 1.0f, 1e-5);
}

struct UiTweenCase {
  const char* label;
  glm::vec2 leftBehind; // inside the button before, outside after
  glm::vec2 reached;    // outside before, inside after
  void (*start)(Engine::GameObject& button);
};

// The button first covers x 100 to 300 and y 100 to 200. Moving it to (500, 100) puts (550, 150)
// inside. Scaling by (1.5, 0.5) from the corner at (100, 100) gives x 100 to 400 and y 100 to 150,
// which drops (250, 175) and takes in (350, 120).
const UiTweenCase kUiTweens[] = {
    {"anchored position",
     {150, 150},
     {550, 150},
     [](Engine::GameObject& button) {
       Engine::RectTransform& rect = *button.GetComponent<Engine::RectTransform>();
       // Both lambdas keep a reference to the component after this function returns, so the button
       // must outlive the tween. The loop destroys it only once the tween is over.
       Engine::Tweens::To<glm::vec2>([&rect] { return rect.anchoredPosition; },
                                     [&rect](const glm::vec2& p) { rect.anchoredPosition = p; }, {500, 100}, 0.2f);
     }},
    {"local scale",
     {250, 175},
     {350, 120},
     [](Engine::GameObject& button) { Engine::DoScale(button.GetTransform(), glm::vec3(1.5f, 0.5f, 1), 0.2f); }},
};

TEST_F(UIAnimTest, TweensMoveWhatThePointerHitsAndLayOutOnlyWhileTheyRun) {
  for (const UiTweenCase& c : kUiTweens) {
    Engine::GameObject& button = Button<CountingAnim>().GetGameObject();
    Frames(1);
    ASSERT_EQ(Ui().Raycast(c.leftBehind), &button) << c.label;
    ASSERT_EQ(Ui().Raycast(c.reached), nullptr) << c.label;
    // Read after a frame and two raycasts, so layouts caused by building the button are not
    // charged to the tween.
    const std::uint64_t before = Ui().LayoutCount();
    c.start(button);
    Frames(frames020);
    EXPECT_EQ(Ui().Raycast(c.leftBehind), nullptr) << c.label;
    EXPECT_EQ(Ui().Raycast(c.reached), &button) << c.label;
    const std::uint64_t done = Ui().LayoutCount();
    EXPECT_GT(done, before) << c.label;
    EXPECT_LE(done - before, static_cast<std::uint64_t>(frames020)) << c.label << ": at most one layout a frame";
    Frames(10);
    // Another raycast before the count is read, so a layout made on demand by the query would show
    // up too.
    Ui().Raycast(c.reached);
    EXPECT_EQ(Ui().LayoutCount(), done) << c.label << ": the tween is over";
    // The next case builds its button at the same place, where a leftover one could be hit
    // instead.
    scene.Destroy(button);
    Frames(1);
  }
}

} // namespace
