// The feedback kinds that reach a Health: damage, switching off or killing, scaling away, and the
// health-driven look.

#include "CombatTestSupport.h"

#include "combat/FeedbackDamageHealth.h"
#include "combat/FeedbackScale.h"
#include "combat/FeedbackSetActive.h"
#include "combat/FeedbackSizeAndColor.h"
#include "feedbacks/FeedbackPlayer.h"

#include "combat/CombatTypes.h"

#include "engine/core/Log.h"
#include "engine/data/SceneFile.h"

#include <nlohmann/json.hpp>

using CombatTest::CombatFixture;
using Quarn::FeedbackPlayer;
using Quarn::Gameplay::Health;

namespace {

// Builds a player whose single feedback is a new T on a child object, and returns both so that a
// test can set the feedback's fields before Play. The pointers are borrowed: the scene owns the
// objects, and they go stale when those are destroyed.
template <typename T> std::pair<FeedbackPlayer*, T*> PlayerWith(Engine::Scene& scene) {
  Engine::GameObject& object = scene.CreateObject("Death_Feed");
  auto& player = object.AddComponent<FeedbackPlayer>();
  player.SetNullParentOnPlay(false);
  auto& kind = scene.CreateObject("Kind", &object.GetTransform()).AddComponent<T>();
  player.SetFeels({Engine::Ref<Quarn::FeedbackBase>(&kind)});
  return {&player, &kind};
}

TEST_F(CombatFixture, DamageHealthHurtsTheTargetForTheOwnerAndSkipsObjectsWithoutHealth) {
  auto [player, feedback] = PlayerWith<Quarn::FeedbackDamageHealth>(scene);
  feedback->damage = 3;
  Health& health = MakeHealth(10);
  Engine::GameObject& attacker = scene.CreateObject("Grenade");
  // The first argument becomes the feedback's owner and the second its target. The owner is passed
  // on as the attacker, so 10 - 3 leaves 7 points and the grenade is recorded as the last
  // attacker.
  player->Play(&attacker.GetTransform(), &health.GetTransform());
  EXPECT_EQ(health.CurrentPoints(), 7);
  EXPECT_EQ(health.LastAttacker(), &attacker);

  Engine::GameObject& rock = scene.CreateObject("Rock");
  Engine::Log::Capture capture;
  // A target without a Health is an ordinary case for this feedback, so it must be passed over
  // without an error line.
  player->Play(&attacker.GetTransform(), &rock.GetTransform());
  EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(CombatFixture, SetActiveAndScaleTable) {
  // SetActive: the flag after the delay; with isDestroy the target is killed as its own killer.
  struct Case {
    bool active, isDestroy, withHealth;
  };
  for (const Case& c :
       {Case{false, false, false}, Case{true, false, false}, Case{true, true, true}, Case{false, true, false}}) {
    auto [player, feedback] = PlayerWith<Quarn::FeedbackSetActive>(scene);
    Engine::GameObject* target = nullptr;
    Health* health = nullptr;
    if (c.withHealth) {
      health = &MakeHealth(5, "Switched");
      target = &health->GetGameObject();
    } else {
      target = &scene.CreateObject("Switched");
    }
    // Starts in the opposite state, so the check of the flag cannot pass unless the feedback has
    // changed it.
    target->SetActive(!c.active);
    // The second entry is an empty reference, which the feedback has to skip without failing.
    feedback->targets = {Engine::Ref<Engine::GameObject>(target), Engine::Ref<Engine::GameObject>()};
    feedback->active = c.active;
    feedback->isDestroy = c.isDestroy;
    player->Play();
    // Read right after Play with no frame in between: without a delay the switch happens inside
    // the call. A target marked for destruction also still exists here, because no frame has
    // ended.
    EXPECT_EQ(target->ActiveSelf(), c.active);
    if (health) {
      EXPECT_TRUE(health->IsDead());
      EXPECT_EQ(health->LastAttacker(), target) << "its own killer";
    } else {
      // Without a Health there is nothing to kill, so isDestroy marks the object itself for
      // destruction.
      EXPECT_EQ(target->IsDestroyPending(), c.isDestroy);
    }
  }

  // Scale: tweens every target to the uniform scale; with isDestroy kills them at once.
  for (const bool isDestroy : {false, true}) {
    auto [player, feedback] = PlayerWith<Quarn::FeedbackScale>(scene);
    Engine::GameObject& crate = scene.CreateObject("Crate");
    feedback->targets = {Engine::Ref<Engine::GameObject>(&crate)};
    feedback->scale = 0.25f;
    feedback->scaleDuration = 0.2f;
    feedback->isDestroy = isDestroy;
    player->Play();
    EXPECT_EQ(crate.IsDestroyPending(), isDestroy);
    // The killed crate would be gone after the next frame, and the reference to it below would
    // dangle.
    if (isDestroy) continue;
    // Longer than the 0.2 s tween, so the scale has reached its end value.
    Advance(0.3);
    EXPECT_NEAR(crate.GetTransform().LocalScale().x, 0.25f, 1e-5f);
  }
}

TEST_F(CombatFixture, SizeAndColorFollowTheHealthFromTheFirstFrameAndOnEveryPlay) {
  Health& health = MakeHealth(10);
  Engine::GameObject& object = scene.CreateObject("Look");
  auto& player = object.AddComponent<FeedbackPlayer>();
  player.SetNullParentOnPlay(false);
  auto& look = object.AddComponent<Quarn::FeedbackSizeAndColor>();
  player.SetFeels({Engine::Ref<Quarn::FeedbackBase>(&look)});
  // A renderer of its own: the health's flash tints the health's renderer.
  auto* renderer = &scene.CreateObject("Body").AddComponent<Engine::MeshRenderer>();
  look.health = Engine::Ref<Health>(&health);
  look.healthRange = {0, 10};
  look.scaleRange = {0.5f, 1.5f};
  look.scaleTarget = Engine::Ref<Engine::GameObject>(&health.GetGameObject());
  look.renderers = {Engine::Ref<Engine::MeshRenderer>(renderer)};
  look.gradient.keys = {{0, Engine::Color(1, 0, 0)}, {1, Engine::Color(0, 1, 0)}};
  Advance(0.05); // its first frame plays it: full health
  EXPECT_EQ(renderer->material.baseColor, glm::vec4(0, 1, 0, 1));
  EXPECT_NEAR(health.GetTransform().LocalScale().x, 1.5f, 1e-5f);

  // Leaves 3 of 10 points, so t = 0.3. The colour is 0.3 of the way from red to green, (0.7, 0.3,
  // 0), and the scale is 0.5 + 0.3 * (1.5 - 0.5) = 0.8.
  health.ApplyDamage(nullptr, 7);
  player.Play();
  Advance(0.05);
  EXPECT_NEAR(renderer->material.baseColor.r, 0.7f, 1e-5f);
  EXPECT_NEAR(renderer->material.baseColor.g, 0.3f, 1e-5f);
  EXPECT_NEAR(health.GetTransform().LocalScale().x, 0.8f, 1e-5f);

  // The range has no width, so dividing by it would give no usable t. The first gradient key, red,
  // is expected although the health has 3 points.
  look.healthRange = {4, 4}; // equal ends: t = 0
  player.Play();
  Advance(0.05);
  EXPECT_EQ(renderer->material.baseColor, glm::vec4(1, 0, 0, 1));

  look.health = {};
  Engine::Log::Capture capture;
  // The missing health is reported in the Play call itself, as one line that names the object, and
  // no frame is needed.
  player.Play();
  EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"FeedbackSizeAndColor on 'Look': health is not set"}));
}

TEST_F(CombatFixture, CombatKindsLoadFromSceneData) {
  // The scene data names its components by class, so both sets of types have to be registered
  // before Build can create them.
  Engine::Platform::RegisterTypes();
  Quarn::Gameplay::RegisterCombatTypes();
  // Components wake at EndBatch, after the fields and the links between objects have been filled
  // in.
  scene.BeginBatch();
  const auto built = Engine::SceneFile::Build(scene, nlohmann::json::parse(R"({"objects": [
    {"name": "crate", "id": "crate", "components": [ {"class": "MeshRenderer"}, {"class": "Health", "_maxPoints": 4} ]},
    {"name": "damage", "components": [ {"class": "FeedbackDamageHealth", "damage": 2} ]},
    {"name": "active", "components": [ {"class": "FeedbackSetActive", "targets": ["crate"], "active": true, "isDestroy": true, "delay": [0, 0.5]} ]},
    {"name": "scale", "components": [ {"class": "FeedbackScale", "targets": ["crate"], "scale": 0.1, "scaleDuration": 0.3, "isDestroy": true} ]},
    {"name": "look", "components": [ {"class": "FeedbackSizeAndColor", "health": "crate", "scaleTarget": "crate", "renderers": ["crate"],
      "healthRange": [0, 4], "scaleRange": [0.5, 1], "scaleDuration": 0.2,
      "gradient": {"keys": [ {"time": 0, "color": [1, 0, 0, 1]}, {"time": 1, "color": [0, 1, 0, 1]} ]}} ]} ]})"),
                                              "scenes/test.json");
  scene.EndBatch(true);
  // An assertion and not an expectation, because the lines below dereference objects that a failed
  // build would not have made.
  ASSERT_TRUE(built.Ok()) << built.Error();
  auto* crate = scene.FindObject("crate");
  EXPECT_EQ(scene.FindObject("damage")->GetComponent<Quarn::FeedbackDamageHealth>()->damage, 2);
  // No frame has run, so the kill this feedback is set up for has not happened and the crate can
  // still be compared.
  EXPECT_EQ(scene.FindObject("active")->GetComponent<Quarn::FeedbackSetActive>()->targets[0].Get(), crate);
  EXPECT_TRUE(scene.FindObject("scale")->GetComponent<Quarn::FeedbackScale>()->isDestroy);
  auto* look = scene.FindObject("look")->GetComponent<Quarn::FeedbackSizeAndColor>();
  // The data gives the id of an object, while the field refers to a component. The link has to
  // resolve to the Health on that object.
  EXPECT_EQ(look->health.Get(), crate->GetComponent<Health>());
  EXPECT_EQ(look->gradient.keys.size(), 2u);
}

} // namespace
