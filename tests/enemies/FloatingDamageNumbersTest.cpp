// Floating damage numbers on the UI: the format, where a number starts (the hit object's screen
// point under the text root), how it rises and fades, and that it is gone after its move; the
// shipped text template is the one used.

#include "combat/CombatTestSupport.h"

#include "enemies/FloatingDamageNumbers.h"

#include "game/GameTypes.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiText.h"

#include <glm/geometric.hpp>

namespace {

TEST(DamageNumberFormat, ABlankThenAtMostOneDecimal) {
  // 12.25 has an exact binary value, so its expected 12.3 needs halves rounded away from zero;
  // printf's default would round the tie to 12.2. 7.96 carries up to 8 and 0.04 drops to 0, both
  // without a trailing ".0".
  const std::pair<float, const char*> cases[] = {
      {12.5f, " 12.5"}, {3, " 3"}, {12.25f, " 12.3"}, {0.04f, " 0"}, {7.96f, " 8"}, {100, " 100"}, {0.5f, " 0.5"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FloatingDamageNumbers::FormatDamage(value), text) << value;
}

// A 1080 by 1920 screen and a camera looking at the world origin, so the origin shows at the
// screen centre, (540, 960). The text root is left to AddTextRoot so that a test can also run
// without one.
class DamageNumbers : public CombatTest::CombatFixture {
protected:
  DamageNumbers() {
    RegisterGameTypes();
    Engine::UiScreen::SetSize({1080, 1920});
    Engine::GameObject& cameraObject = scene.CreateObject("Main camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 10, -10});
    cameraObject.GetTransform().SetRotation(Engine::RenderCamera::LookRotation({0, 10, -10}, {0, 0, 0}));
    camera = &cameraObject.AddComponent<Engine::Camera>();

    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>(kText);
    // EXPECT and not ASSERT, because ASSERT returns from the function in a way a constructor does
    // not allow. After a failed load `text` stays empty.
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    if (loaded.Ok()) text = Engine::AssetRef<Engine::ObjectTemplate>(kText, loaded.Value());
  }

  static constexpr const char* kText = "templates/enemies/damage_text.json";

  // Anchors on opposite corners with a zero sizeDelta stretch the root over its whole canvas, so a
  // number's anchored position can be compared directly with a screen point.
  void AddTextRoot() {
    Engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& object = scene.CreateObject("Damage texts", &canvas.GetTransform());
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.sizeDelta = {0, 0};
    root = &object.AddComponent<DamageTextRoot>();
  }

  // The maximum health and the template are set before the batch ends, so both components have
  // their data by then. With 10 points, the 2.5 hit used below is not lethal.
  FloatingDamageNumbers& Target(glm::vec3 position, Engine::AssetRef<Engine::ObjectTemplate> numbers) {
    scene.BeginBatch();
    Engine::GameObject& object = scene.CreateObject("Enemy");
    object.GetTransform().SetPosition(position);
    object.AddComponent<Quarn::Gameplay::Health>()._maxPoints = 10;
    auto& floating = object.AddComponent<FloatingDamageNumbers>();
    floating.damageText = std::move(numbers);
    scene.EndBatch(true);
    return floating;
  }

  // Finds every UiText in the scene. That equals the live damage numbers only while the fixture
  // creates no other text.
  std::vector<Engine::UiText*> Texts() const { return scene.FindAll<Engine::UiText>(); }

  Engine::Camera* camera = nullptr;
  DamageTextRoot* root = nullptr;
  Engine::AssetRef<Engine::ObjectTemplate> text;
};

TEST_F(DamageNumbers, TheScreenPointIsWhereTheCameraShowsThePoint) {
  const std::optional<glm::vec2> centre = FloatingDamageNumbers::ScreenPoint(*camera, {0, 0, 0});
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 540, 0.5f);
  EXPECT_NEAR(centre->y, 960, 0.5f);
  const std::optional<glm::vec2> right = FloatingDamageNumbers::ScreenPoint(*camera, {2, 0, 0});
  ASSERT_TRUE(right);
  // The point moves along the camera's own right axis, so its depth and its screen height stay the
  // same and only x grows.
  EXPECT_GT(right->x, 600);
  EXPECT_NEAR(right->y, 960, 0.5f);
  // Seen from the camera the point is (0, 2, -4); its dot product with the view direction (0, -1,
  // 1) is -6, so there is no screen point to return.
  EXPECT_FALSE(FloatingDamageNumbers::ScreenPoint(*camera, {0, 12, -14})); // behind
}

TEST_F(DamageNumbers, AHitRisesOverTheEnemyUnderTheRootFadesAndGoes) {
  AddTextRoot();
  FloatingDamageNumbers& floating = Target({1, 0, 2}, text);
  Advance(1.0 / 60.0); // the UI is laid out once
  EXPECT_EQ(floating.textRoot.Get(), root);
  EXPECT_EQ(floating.currentCamera.Get(), camera);
  const glm::vec2 start = *FloatingDamageNumbers::ScreenPoint(*camera, {1, 0, 2});

  floating.GetGameObject().GetComponent<Quarn::Gameplay::Health>()->ApplyDamage(nullptr, 2.5f);
  ASSERT_EQ(Texts().size(), 1u);
  Engine::UiText& shown = *Texts().front();
  // The number is destroyed during this test, which leaves `shown` and `rect` dangling. The Ref
  // reads as null instead, so it is what the last check uses.
  const Engine::Ref<Engine::GameObject> number(&shown.GetGameObject());
  EXPECT_EQ(shown.Text(), " 2.5");
  EXPECT_EQ(shown.GetTransform().Parent(), &root->GetTransform());
  auto& rect = *shown.GetGameObject().GetComponent<Engine::RectTransform>();
  EXPECT_NEAR(rect.anchoredPosition.x, start.x, 0.01f);
  EXPECT_NEAR(rect.anchoredPosition.y, start.y, 0.01f);

  Advance(0.25);
  const glm::vec2 moved = rect.anchoredPosition - start;
  EXPECT_LE(std::abs(moved.x), 200);
  EXPECT_LE(std::abs(moved.y), 200);
  EXPECT_FLOAT_EQ(shown.Alpha(), 1);
  Advance(0.1); // 0.35 s: fading
  EXPECT_LT(shown.Alpha(), 1);
  // 0.45 s in total, past the end of the move; `shown` and `rect` must not be touched from here
  // on.
  Advance(0.1);
  EXPECT_EQ(number.Get(), nullptr);
}

TEST_F(DamageNumbers, OffsetsSpreadOverBothSidesAndTheLethalHitShowsNothing) {
  AddTextRoot();
  FloatingDamageNumbers& floating = Target({0, 0, 0}, text);
  Advance(1.0 / 60.0);
  const glm::vec2 start = *FloatingDamageNumbers::ScreenPoint(*camera, {0, 0, 0});
  auto& health = *floating.GetGameObject().GetComponent<Quarn::Gameplay::Health>();
  health._maxPoints = 1000;
  health.SetMaxPoints(1000, true);
  // Starting the bounds inside out lets the first offset replace both of them.
  glm::vec2 low(1e9f), high(-1e9f);
  // If offsets were uniform over -200 to 200, a quarter would lie beyond each 100 mark, and 60
  // hits would miss a given side about 3 times in 100 million.
  for (int hit = 0; hit < 60; ++hit) {
    floating.ShowDamage(1);
    for (Engine::UiText* shown : Texts()) {
      Engine::RectTransform& rect = *shown->GetGameObject().GetComponent<Engine::RectTransform>();
      // Straight to the end of its move.
      Advance(FloatingDamageNumbers::kDuration - 1.0 / 60.0);
      const glm::vec2 offset = rect.anchoredPosition - start;
      low = glm::min(low, offset);
      high = glm::max(high, offset);
    }
    // Covers the 1/60 s left of the move and one frame more, so each pass starts with no number on
    // screen and measures just its own.
    Advance(2.0 / 60.0);
    ASSERT_TRUE(Texts().empty());
  }
  EXPECT_GE(low.x, -200.5f);
  EXPECT_LT(high.x, 200);
  EXPECT_LT(low.x, -100);
  EXPECT_GT(high.x, 100);
  EXPECT_LT(low.y, -100);
  EXPECT_GT(high.y, 100);

  // The damage equals the maximum set above, which makes this the killing hit.
  health.ApplyDamage(nullptr, 1000);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(DamageNumbers, WithoutARootTheNumberStillGoesAndATextlessTemplateIsAnError) {
  FloatingDamageNumbers& floating = Target({0, 0, 0}, text);
  Advance(1.0 / 60.0);
  EXPECT_EQ(floating.textRoot.Get(), nullptr);
  floating.ShowDamage(4);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts().front()->GetTransform().Parent(), nullptr);
  Advance(0.45);
  EXPECT_TRUE(Texts().empty());

  floating.damageText = Effect("no_text");
  Engine::Log::Capture capture;
  floating.ShowDamage(4);
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"FloatingDamageNumbers on 'Enemy': damageText: "
                                                       "'templates/no_text.json': expected a UiText, found none"});
  // Gives the scene a frame to finish destroying a copy that was already made when the missing
  // UiText was noticed.
  Advance(1.0 / 60.0);
  EXPECT_EQ(CountNamed("no_text"), 0);
}

} // namespace
