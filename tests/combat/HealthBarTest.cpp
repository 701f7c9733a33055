/*
 * Checks that a health bar follows the points of a Health and shows itself only for a while after
 * a change. The fixture hangs a bar and its fill below the health's object and sets the references
 * before a first frame initialises the bar. From then on damage and healing reach the slider, the
 * fill and the alpha within the call, while the fade needs frames to pass.
 */
#include "CombatTestSupport.h"

#include "combat/HealthBar.h"

using CombatTest::CombatFixture;
using Quarn::Gameplay::Health;
using Quarn::Gameplay::HealthBar;

namespace {

struct Bar {
  HealthBar* bar;
  Engine::MeshRenderer* fill;
};

} // namespace

class HealthBarFixture : public CombatFixture {
protected:
  Bar MakeBar(Health& health) {
    Engine::GameObject& object = scene.CreateObject("Bar", &health.GetTransform());
    Engine::GameObject& fillObject = scene.CreateObject("Fill", &object.GetTransform());
    fillObject.GetTransform().SetLocalScale({2, 0.2f, 0.2f});
    auto& fill = fillObject.AddComponent<Engine::MeshRenderer>();
    auto& bar = object.AddComponent<HealthBar>();
    bar.fill = Engine::Ref<Engine::MeshRenderer>(&fill);
    bar.gradient.keys = {{0, Engine::Color(1, 0, 0)}, {1, Engine::Color(0, 1, 0)}};
    bar.canvasGroup.alpha = 0;
    bar.targetHealth = Engine::Ref<Health>(&health);
    return {&bar, &fill};
  }
};

TEST_F(HealthBarFixture, InitialisesOnItsFirstFrameFullAndHidden) {
  Health& health = MakeHealth(40);
  Bar bar = MakeBar(health);
  runtime.Frame();
  EXPECT_TRUE(bar.bar->isInited);
  EXPECT_EQ(bar.bar->slider.maxValue, 40);
  EXPECT_EQ(bar.bar->slider.value, 40);
  // The colour comes from the gradient's full end, but its alpha follows the canvas group, so the
  // hidden bar's fill is transparent.
  EXPECT_EQ(bar.fill->material.baseColor, glm::vec4(0, 1, 0, 0));
  EXPECT_EQ(bar.bar->canvasGroup.alpha, 0);
}

TEST_F(HealthBarFixture, ShowsOnChangeDropsFromTheLeftAndFadesOut) {
  Health& health = MakeHealth(40);
  Bar bar = MakeBar(health);
  runtime.Frame();
  health.ApplyDamage(nullptr, 10);
  EXPECT_EQ(bar.bar->canvasGroup.alpha, 1);
  EXPECT_EQ(bar.bar->slider.value, 30);
  const Engine::Transform& fill = bar.fill->GetTransform();
  // With 30 of 40 points the fill is 0.75 * 2 = 1.5 wide. Scaling works from the centre, so the
  // fill moves left by half the lost width, 0.25.
  EXPECT_FLOAT_EQ(fill.LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(fill.LocalPosition().x, -0.25f) << "the left end stays where it was";
  EXPECT_NEAR(bar.fill->material.baseColor.r, 0.25f, 1e-5f);
  EXPECT_NEAR(bar.fill->material.baseColor.g, 0.75f, 1e-5f);

  Advance(2.0);
  EXPECT_EQ(bar.bar->canvasGroup.alpha, 1) << "shown for showDuration";
  Advance(0.8);
  EXPECT_EQ(bar.bar->canvasGroup.alpha, 0);
  EXPECT_EQ(bar.fill->material.baseColor.a, 0);

  // A new change in the middle of the fade shows it fully again.
  health.ApplyDamage(nullptr, 10);
  // Falls between the 2.0 s at which the bar was still fully shown and the 2.8 s at which it was
  // gone.
  Advance(2.3);
  EXPECT_GT(bar.bar->canvasGroup.alpha, 0);
  EXPECT_LT(bar.bar->canvasGroup.alpha, 1);
  health.Heal(5);
  EXPECT_EQ(bar.bar->canvasGroup.alpha, 1);
}

TEST_F(HealthBarFixture, ADeadTargetLeavesTheBarAsItWas) {
  Health& health = MakeHealth(40);
  // Keeps the dead object, and with it the bar below it, in the scene.
  health._isGrayFadeout = true;
  Bar bar = MakeBar(health);
  runtime.Frame();
  health.ApplyDamage(nullptr, 10);
  // Takes the points to -20, yet the slider keeps the 30 of the last hit survived.
  health.ApplyDamage(nullptr, 50);
  EXPECT_EQ(bar.bar->slider.value, 30);
}

TEST_F(HealthBarFixture, DisabledBarStopsListeningAndSetHealthSubscribesAgain) {
  Health& health = MakeHealth(40);
  Bar bar = MakeBar(health);
  runtime.Frame();
  bar.bar->SetEnabled(false);
  health.ApplyDamage(nullptr, 10);
  EXPECT_EQ(bar.bar->slider.value, 40);

  Health& other = MakeHealth(80, "Other");
  bar.bar->SetHealth(&other);
  EXPECT_EQ(bar.bar->slider.maxValue, 80);
  // The bar is still disabled here, so the subscription made by SetHealth works without enabling
  // it.
  other.ApplyDamage(nullptr, 20);
  EXPECT_EQ(bar.bar->slider.value, 60);
}
