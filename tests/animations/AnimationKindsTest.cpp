/*
 * Plays tween animations of several kinds on small scene objects and checks the alpha, scale,
 * position or turn they leave behind. Make finishes an animation's setup before its object is
 * enabled; Play, ReInit or SetEndPoint then starts the motion, simulated frames carry it on, and
 * the assertions read the transform or graphic. Make sets a linear ease, so a sample half-way in
 * time sits half-way in value. A second fixture checks the shared punch and shake helpers, the
 * shipped settings and the component that clears running tweens.
 */
#include "AnimationTestSupport.h"

#include "animations/AvoidChildrenFade.h"
#include "animations/FadeAnimation.h"
#include "animations/JumpAnimation.h"
#include "animations/MovementAnimation.h"
#include "animations/PunchAnimation.h"
#include "animations/RotateAnimation.h"
#include "animations/ScaleAnimation.h"
#include "animations/TweenReset.h"
#include "animations/TweenSettings.h"
#include "animations/TweenSugar.h"

#include "engine/render/MeshRenderer.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <cmath>
#include <stdexcept>

using namespace Quarn::Animations;

namespace {

class AnimationKindsTest : public AnimationTest::AnimationFixture {
protected:
  // A kind added to a new inactive object, set up by `setup`, then enabled (played by script).
  template <typename T, typename Setup> T& Make(Engine::GameObject& object, Setup setup) {
    // Adding the component to an inactive object keeps its enable step from running before `setup`
    // has filled in the fields. The former state is then put back, so an object that came in
    // inactive stays so.
    const bool wasActive = object.ActiveSelf();
    object.SetActive(false);
    T& animation = object.AddComponent<T>();
    animation._playMode = AnimationPlayMode::PlayByScript;
    animation._ease = Engine::Ease::Linear;
    setup(animation);
    object.SetActive(wasActive);
    return animation;
  }
  template <typename T, typename Setup> T& Make(const std::string& name, Setup setup) {
    return Make<T>(scene.CreateObject(name), setup);
  }
};

TEST_F(AnimationKindsTest, FadeSkipsChildrenThatAvoidItUnlessTheyCarryTheFade) {
  Engine::GameObject& panel = scene.CreateObject("Panel");
  auto& panelGraphic = panel.AddComponent<Engine::UiImage>();
  Engine::GameObject& kept = scene.CreateObject("Kept", &panel.GetTransform());
  auto& keptGraphic = kept.AddComponent<Engine::UiImage>();
  Engine::GameObject& avoiding = scene.CreateObject("Avoiding", &panel.GetTransform());
  auto& avoidingGraphic = avoiding.AddComponent<Engine::UiImage>();
  avoiding.AddComponent<AvoidChildrenFade>();

  // The marker is already on the child when the fade is added, so the fade finds it however early
  // it gathers its graphics.
  auto& fade = Make<FadeAnimation>(panel, [](FadeAnimation& f) { f.to = 0; });
  fade.Play();
  RunFor(0.6);
  EXPECT_NEAR(panelGraphic.Alpha(), 0.0f, 1e-4f);
  EXPECT_NEAR(keptGraphic.Alpha(), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(avoidingGraphic.Alpha(), 1.0f);

  // The marker does not protect the object that carries the fade itself.
  auto& own = Make<FadeAnimation>(avoiding, [](FadeAnimation& f) { f.to = 0.25f; });
  own.Play();
  RunFor(0.6);
  EXPECT_NEAR(avoidingGraphic.Alpha(), 0.25f, 1e-4f);
}

TEST_F(AnimationKindsTest, FadeReachesEveryKindOfUiGraphicUnderTheTarget) {
  Engine::GameObject& panel = scene.CreateObject("Panel");
  auto& image = panel.AddComponent<Engine::UiImage>();
  Engine::GameObject& button = scene.CreateObject("Button", &panel.GetTransform());
  auto& rounded = button.AddComponent<Engine::RoundedImage>();
  Engine::GameObject& label = scene.CreateObject("Label", &button.GetTransform());
  auto& text = label.AddComponent<Engine::UiText>();
  text.color = Engine::Color(0, 0, 0, 1);

  // The graphics sit at three depths. The end alpha applies to each directly and is not multiplied
  // down the tree: the grandchild reads 0.2, not 0.2 * 0.2 * 0.2 = 0.008.
  auto& fade = Make<FadeAnimation>(panel, [](FadeAnimation& f) { f.to = 0.2f; });
  fade.Play();
  RunFor(0.6);
  EXPECT_NEAR(image.Alpha(), 0.2f, 1e-4f);
  EXPECT_NEAR(rounded.Alpha(), 0.2f, 1e-4f);
  EXPECT_NEAR(text.Alpha(), 0.2f, 1e-4f);
  EXPECT_EQ(glm::vec3(text.color.r, text.color.g, text.color.b), glm::vec3(0)) << "only the alpha changes";
}

TEST_F(AnimationKindsTest, FadeWithNothingToFadeFails) {
  auto& fade = Make<FadeAnimation>("Empty", [](FadeAnimation&) {});
  // ReInit lets the error reach the caller, so its text can be compared. FAIL covers the case that
  // nothing is thrown.
  try {
    fade.ReInit(false);
    FAIL() << "expected an error";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Can`t fade because there is no maskable or SpriteRenderer!");
  }
}

TEST_F(AnimationKindsTest, FadeOnRendererAndGraphicFadesBothAndTracksTheGraphic) {
  Engine::GameObject& object = scene.CreateObject("Both");
  auto& renderer = object.AddComponent<Engine::MeshRenderer>();
  auto& graphic = object.AddComponent<Engine::UiImage>();
  auto& fade = Make<FadeAnimation>(object, [](FadeAnimation& f) { f.to = 0.5f; });
  fade.Play();
  RunFor(0.25);
  // Both fades are still under way at 0.25 s. Kill stops the tween the animation holds, which is
  // the graphic's; the renderer's tween is not tied to it and still gets to 0.5 in the next 0.4 s.
  fade.Kill();
  const float graphicHeld = graphic.Alpha();
  RunFor(0.4);
  EXPECT_FLOAT_EQ(graphic.Alpha(), graphicHeld) << "the base controls the graphic's tween";
  EXPECT_NEAR(renderer.material.baseColor.a, 0.5f, 1e-4f) << "the renderer's fade runs on its own";
  EXPECT_TRUE(renderer.material.alphaBlend);
}

TEST_F(AnimationKindsTest, FadeFromStartsAtTheEndValueAndReturns) {
  Engine::GameObject& object = scene.CreateObject("From");
  auto& graphic = object.AddComponent<Engine::UiImage>();
  graphic.SetAlpha(0.8f);
  auto& fade = Make<FadeAnimation>(object, [](FadeAnimation& f) {
    f.to = 0;
    f._isFrom = true;
  });
  // With _isFrom, `to` is the starting alpha and the 0.8 read from the graphic is the destination.
  // The jump to 0 happens inside Play, so it shows before a frame has run.
  fade.Play();
  EXPECT_FLOAT_EQ(graphic.Alpha(), 0.0f);
  RunFor(0.6);
  EXPECT_NEAR(graphic.Alpha(), 0.8f, 1e-4f);
}

TEST_F(AnimationKindsTest, ScaleFromZeroPopsUpToTheCurrentSize) {
  Engine::GameObject& object = scene.CreateObject("Pop");
  object.GetTransform().SetLocalScale(glm::vec3(2));
  auto& scale = Make<ScaleAnimation>(object, [](ScaleAnimation& s) {
    s.to = 0;
    s._isFrom = true;
  });
  scale.Play();
  EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 0.0f);
  // Half-way from 0 to 2 is 1. The tolerance is below the 2 * (1/60) / 0.5 = 0.067 that one frame
  // adds, so a start one frame late would fail.
  RunFor(0.25);
  EXPECT_NEAR(object.GetTransform().LocalScale().y, 1.0f, 0.05f);
  RunFor(0.4);
  EXPECT_NEAR(object.GetTransform().LocalScale().z, 2.0f, 1e-4f);
}

TEST_F(AnimationKindsTest, PunchPlayedTwiceRestartsFromTheFirstReadScale) {
  Engine::GameObject& object = scene.CreateObject("Punch");
  auto& punch = Make<PunchAnimation>(object, [](PunchAnimation& p) {
    p.to = 0.5f;
    p.duration = 0.4f;
    p._vibratio = 6;
    p._elasity = 1;
  });
  punch.ReInit(true);
  RunFor(0.05);
  EXPECT_NE(object.GetTransform().LocalScale().x, 1.0f);
  // This call lands 0.05 s into the 0.4 s punch, while the scale is off its resting value. Taking
  // that scale as the original would leave the object at a wrong size, so the one read first has
  // to be kept.
  punch.ReInit(true);
  RunFor(0.5);
  EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(punch.OriginalScale().x, 1.0f);
}

TEST_F(AnimationKindsTest, JumpSetEndPointStartsAtOnce) {
  Engine::GameObject& object = scene.CreateObject("Jump");
  auto& jump = Make<JumpAnimation>(object, [](JumpAnimation& j) {
    j.power = 2;
    j.steps = 2;
  });
  // SetEndPoint sets the target and starts the jump, so no Play call follows. The object must have
  // landed, with y back at 0, after 0.125 + 0.5 = 0.625 s.
  jump.SetEndPoint({4, 0, 0});
  ASSERT_TRUE(jump.IsPlaying());
  RunFor(0.125);
  EXPECT_GT(object.GetTransform().Position().y, 0.5f) << "in the air";
  RunFor(0.5);
  EXPECT_NEAR(object.GetTransform().Position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(object.GetTransform().Position().y, 0.0f, 1e-4f);
}

TEST_F(AnimationKindsTest, RotationOf720TurnsTwice) {
  Engine::GameObject& object = scene.CreateObject("Spin");
  auto& rotate = Make<RotateAnimation>(object, [](RotateAnimation& r) {
    r._endPoint = {0, 0, 720};
    r.duration = 1;
  });
  rotate.Play();
  // Sum the turn frame by frame (each frame turns far less than half a turn).
  float turned = 0;
  float last = 0;
  // 720 degrees in 1 s is 12 degrees a frame, and 70 frames cover slightly more than that second.
  // The angle wraps once a turn: from 348 to 0 the raw step is -348, which the correction turns
  // into 12. The end angle alone could not tell 720 from 0.
  for (int i = 0; i < 70; ++i) {
    runtime.Frame();
    const float now = object.GetTransform().LocalEulerAngles().z;
    float step = now - last;
    if (step < -180) step += 360;
    if (step > 180) step -= 360;
    turned += step;
    last = now;
  }
  EXPECT_NEAR(turned, 720.0f, 0.5f);
}

TEST_F(AnimationKindsTest, MovementAxisModeAndHalfStartBehindTheStartPoint) {
  Engine::GameObject& object = scene.CreateObject("Half");
  object.GetTransform().SetPosition({1, 0, 0});
  auto& move = Make<MovementAnimation>(object, [](MovementAnimation& m) {
    m.isEndPointModee = false;
    m._axis = Quarn::Utilities::Axis::Y;
    m.to = 2;
    m._isRelative = true;
    m._isHalf = true;
  });
  move.Play();
  // With _isHalf the relative move ends at the start point instead of leaving from it: Play puts y
  // at 0 - 2 = -2, and the tween brings it back to 0. The Y axis mode leaves x at 1.
  EXPECT_NEAR(object.GetTransform().Position().y, -2.0f, 1e-4f) << "moved back by the destination";
  RunFor(0.6);
  EXPECT_NEAR(object.GetTransform().Position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(object.GetTransform().Position().x, 1.0f, 1e-4f);
}

TEST_F(AnimationKindsTest, RandomDestinationsStayInTheirBoxAndSetEndPointIsKept) {
  auto& move = Make<MovementAnimation>("Random", [](MovementAnimation& m) {
    m.isRandomnessSupported = true;
    m._endPoint = {-1, 0, 2};
    m._endPoint2 = {1, 0, 3};
  });
  for (int i = 0; i < 20; ++i) {
    move.ReInit(true);
    const glm::vec3 d = move.CalculatedDestination();
    EXPECT_GE(d.x, -1.0f);
    EXPECT_LE(d.x, 1.0f);
    EXPECT_GE(d.z, 2.0f);
    EXPECT_LE(d.z, 3.0f);
  }
  // Randomness is still switched on here, yet the point given by SetEndPoint wins and survives the
  // next ReInit.
  move.SetEndPoint({7, 7, 7});
  move.ReInit(true);
  EXPECT_EQ(move.CalculatedDestination(), glm::vec3(7));
}

class TweenSugarTest : public AnimationTest::AnimationFixture {};

TEST_F(TweenSugarTest, SharedPunchesAndShakesReturnToRest) {
  ShakeData shake;
  shake.duration = 0.5f;
  shake.amplitude = 0.3f;
  shake.vibrato = 10;
  shake.randomness = 90;
  struct Case {
    const char* name;
    std::function<Engine::TweenHandle(Engine::Transform&)> play;
  };
  const Case cases[] = {
      {"PunchUI", [](Engine::Transform& t) { return TweenSugar::PunchUI(t); }},
      {"PunchGameplay", [](Engine::Transform& t) { return TweenSugar::PunchGameplay(t); }},
      {"Shake", [&](Engine::Transform& t) { return TweenSugar::Shake(t, shake); }},
  };
  for (const Case& c : cases) {
    Engine::GameObject& object = scene.CreateObject(c.name);
    Engine::Transform& t = object.GetTransform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale(glm::vec3(1.5f));
    Engine::TweenHandle tween = c.play(t);
    ASSERT_TRUE(tween) << c.name;
    RunFor(0.1);
    // A helper may move the scale or the position, so a change in either one counts. The checks
    // after 0.7 s compare exactly, without a tolerance: the tween has to put back the resting
    // values themselves, or repeated punches would let an object drift.
    EXPECT_TRUE(t.LocalScale() != glm::vec3(1.5f) || t.LocalPosition() != glm::vec3(1, 2, 3)) << c.name << " moved";
    RunFor(0.6);
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.5f)) << c.name;
    EXPECT_EQ(t.LocalPosition(), glm::vec3(1, 2, 3)) << c.name;
  }
}

TEST_F(TweenSugarTest, SettingsFileHoldsTheDefaults) {
  const TweenSettings* loaded = TweenSettings::Instance();
  ASSERT_NE(loaded, nullptr) << "data/settings/TweenSettings.json";
  const TweenSettings defaults;
  EXPECT_FLOAT_EQ(loaded->killDelay, 0.05f);
  EXPECT_FLOAT_EQ(loaded->UIPunch.duration, defaults.UIPunch.duration);
  EXPECT_EQ(loaded->UIPunch.ease, Engine::Ease::InOutSine);
  EXPECT_EQ(loaded->UIPunch.vibrato, 8);
  EXPECT_EQ(loaded->GameplayPunch.ease, Engine::Ease::OutQuad);
  EXPECT_EQ(loaded->GameplayPunch.vibrato, 10);
  EXPECT_FLOAT_EQ(loaded->GameplayShake.amplitude, 0.0f);
}

TEST_F(TweenSugarTest, TweenResetDropsEveryTweenWhenCreated) {
  Engine::GameObject& object = scene.CreateObject("Moving");
  TweenSugar::PunchGameplay(object.GetTransform());
  TweenSugar::PunchUI(object.GetTransform());
  // Two punches on one transform count as two tweens, as the second does not replace the first.
  // The reset then works inside AddComponent, so the count is 0 without a frame in between.
  ASSERT_EQ(tweens.ActiveCount(), 2);
  scene.CreateObject("Reset").AddComponent<TweenReset>();
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

} // namespace
