// The small pieces that go with enemies, on a real physics world: the shield that falls off its
// dying carrier, dead parts that fade from a colour and shrink, the hit flash on a trigger, the
// damage zone's rate, and the damage feedback's sphere.

#include "combat/CombatTestSupport.h"

#include "enemies/DamageOverlapOvertime.h"
#include "enemies/DeadParts.h"
#include "enemies/EnableHitVFX.h"
#include "enemies/FeedbackOverlapDamage.h"
#include "enemies/Shield.h"

#include "core/CoreSettings.h"
#include "feedbacks/FeedbackPlayer.h"
#include "game/GameTypes.h"
#include "utilities/SexyOverlap.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"

#include "support/TempDir.h"

#include "engine/data/ResourceStore.h"

#include <glm/geometric.hpp>

#include <string>

namespace {

int EnemyLayer() { return Engine::Layers::IndexOf("Enemy"); }

// Tests wrap object building in BeginBatch and EndBatch(true), which holds back Awake until
// children exist and fields are set; a component added outside a batch wakes at once. Advance then
// runs game time in seconds, so each check sits at a known moment after the event it follows.
class Pieces : public CombatTest::CombatFixture {
protected:
  // Registers the game's component types, which the last test names by class in its JSON.
  Pieces() { RegisterGameTypes(); }

  // Replaces the CoreSettings singleton with a fresh one. Call it before the batch ends, because
  // DeadParts settles its look as it wakes.
  void UseStickmans(bool on) {
    auto core = std::make_shared<Quarn::Core::CoreSettings>();
    core->useStickmans = on;
    Engine::ResourceStore::Of(runtime).SetSingleton(core);
  }

  // A Health of `points` with `colliders` boxes on its object, on `layer`, at `position`.
  Quarn::Gameplay::Health& Body(const std::string& name, glm::vec3 position, int colliders = 1, int layer = -1) {
    // Each body starts with 100 points, the figure the damage checks subtract from.
    Quarn::Gameplay::Health& health = MakeHealth(100, name);
    Engine::GameObject& object = health.GetGameObject();
    // A negative layer stands for Enemy; the friendly body passes Player instead.
    object.SetLayer(layer < 0 ? EnemyLayer() : layer);
    object.GetTransform().SetPosition(position);
    // Box centres are 0.3 apart and the boxes 0.5 tall, so two of them overlap and sit together
    // inside a sphere. An overlap still reports them as two colliders, which is what the doubled
    // damage checks count.
    for (int i = 0; i < colliders; ++i) {
      auto& box = object.AddComponent<Engine::BoxCollider>();
      box.SetSize({0.5f, 0.5f, 0.5f});
      box.SetCentre({0, 0.3f * static_cast<float>(i), 0});
    }
    return health;
  }
};

// Follows one shield along a timeline counted from its carrier's death: still full size at 1 s,
// partly shrunk at 2.5 s and gone by 3.1 s.
TEST_F(Pieces, AShieldFallsOffItsDyingCarrierThenShrinksAway) {
  Quarn::Gameplay::Health& carrier = MakeHealth(10, "Carrier");
  carrier.GetGameObject().GetTransform().SetPosition({2, 0, 3});
  // The plate's Rigidbody has to exist before Shield wakes, since the shield gathers its bodies
  // itself and the test never fills rb.
  scene.BeginBatch();
  Engine::GameObject& object = scene.CreateObject("Shield", &carrier.GetGameObject().GetTransform());
  object.GetTransform().SetLocalPosition({0, 1, 0.5f});
  Engine::GameObject& plate = scene.CreateObject("Plate", &object.GetTransform());
  // Kinematic while carried, or gravity would pull the plate off a living carrier. The death is
  // what turns this off.
  plate.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
  plate.AddComponent<Engine::BoxCollider>().SetSize({0.8f, 1, 0.1f});
  Shield& shield = object.AddComponent<Shield>();
  scene.EndBatch(true);
  ASSERT_EQ(shield.rb.size(), 1u);
  Advance(0.5);
  // Carrier (2, 0, 3) plus the local offset (0, 1, 0.5) gives (2, 1, 3.5).
  EXPECT_EQ(object.GetTransform().Position(), glm::vec3(2, 1, 3.5f)); // carried

  // A Ref turns null once its object is destroyed, so it can be asked whether the shield still
  // exists before `object` is touched.
  const Engine::Ref<Engine::GameObject> ref(&object);
  carrier.ApplyDamage(nullptr, 10);
  // Checked with no time advanced: the shield leaves its parent inside the damage call and keeps
  // its world position. Still a child, it would be destroyed along with the carrier.
  EXPECT_EQ(object.GetTransform().Parent(), nullptr);
  EXPECT_EQ(object.GetTransform().Position(), glm::vec3(2, 1, 3.5f));
  EXPECT_FALSE(shield.rb[0].Get()->IsKinematic());
  Advance(1.0);
  ASSERT_NE(ref.Get(), nullptr); // the carrier is gone, the shield is not
  // The plate started at height 1, so being under 0.5 means it is really falling.
  EXPECT_LT(plate.GetTransform().Position().y, 0.5f);
  EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1);
  Advance(1.5); // 2.5 s after the death: half shrunk
  ASSERT_NE(ref.Get(), nullptr);
  EXPECT_GT(object.GetTransform().LocalScale().x, 0.05f);
  EXPECT_LT(object.GetTransform().LocalScale().x, 0.95f);
  Advance(0.6);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(Pieces, AShieldWithNoHealthAboveItSaysSo) {
  // Capture has to start first, because the shield complains as soon as it is added. Comparing the
  // whole list also proves there is a single error.
  Engine::Log::Capture capture;
  scene.CreateObject("Loose shield").AddComponent<Shield>();
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Shield on 'Loose shield': health: expected a Health on the "
                                                       "object or above it, found none; the shield never falls off"});
}

TEST_F(Pieces, DeadPartsFadeFromTheirColourAndShrinkOrHideForStickFigures) {
  for (const bool stickFigure : {true, false}) {
    SCOPED_TRACE(stickFigure);
    UseStickmans(stickFigure);
    // DeadParts takes the renderer's own colour as the end of the fade and puts fromColor in its
    // place on waking, so both must be set by then.
    scene.BeginBatch();
    Engine::GameObject& object = scene.CreateObject("Dead parts");
    Engine::GameObject& piece = scene.CreateObject("Piece", &object.GetTransform());
    auto& renderer = piece.AddComponent<Engine::MeshRenderer>();
    renderer.material.baseColor = {0.7f, 0.1f, 0.1f, 1};
    auto& parts = object.AddComponent<DeadParts>();
    parts.renderers = {Engine::Ref<Engine::MeshRenderer>(&renderer)};
    parts.fromColor = Engine::Color(1, 1, 1, 1);
    parts.colorDuration = 0.5f;
    scene.EndBatch(true);
    // For stick figures the whole object is switched off at once, which leaves no fade or shrink
    // to follow.
    EXPECT_EQ(object.ActiveSelf(), !stickFigure);
    if (!stickFigure) {
      // The start colour is there before the first frame. The later checks watch green, which has
      // the long way to go from 1 to 0.1.
      EXPECT_EQ(renderer.material.baseColor, glm::vec4(1, 1, 1, 1));
      Advance(0.25);
      EXPECT_GT(renderer.material.baseColor.g, 0.15f);
      EXPECT_LT(renderer.material.baseColor.g, 0.95f);
      // 0.25 + 0.35 = 0.6 s, past the 0.5 s fade, so the piece is back at its own colour.
      Advance(0.35);
      EXPECT_NEAR(renderer.material.baseColor.g, 0.1f, 1e-4f);
      EXPECT_FLOAT_EQ(piece.GetTransform().LocalScale().x, 1); // the shrink waits 1 s
      Advance(0.7);                                            // 1.3 s: shrinking
      EXPECT_GT(piece.GetTransform().LocalScale().x, 0.05f);
      EXPECT_LT(piece.GetTransform().LocalScale().x, 0.95f);
      // 1.55 s in all, by which time the shrink has ended.
      Advance(0.25);
      EXPECT_NEAR(piece.GetTransform().LocalScale().x, 0.0f, 1e-4f);
    }
    Engine::Destroy(object);
    Advance(0.1);
  }
}

TEST_F(Pieces, AHitFlashPlaysItsEffectAndPunchesWithoutStacking) {
  scene.BeginBatch();
  Engine::GameObject& object = scene.CreateObject("Plate");
  object.AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
  Engine::GameObject& sparks = scene.CreateObject("Sparks", &object.GetTransform());
  auto& effect = sparks.AddComponent<Engine::ParticleSystem>();
  // Otherwise the effect could start by itself and IsPlaying would prove nothing about the flash.
  effect.playOnEnable = false;
  auto& flash = object.AddComponent<EnableHitVFX>();
  flash.VFX = Engine::Ref<Engine::ParticleSystem>(&effect);
  scene.EndBatch(true);
  // The ball falls from height 2 onto the trigger, so the first hit comes from real physics. The
  // wait below gives up at 2 s of game time.
  Engine::GameObject& ball = scene.CreateObject("Ball");
  ball.GetTransform().SetPosition({0, 2, 0});
  ball.AddComponent<Engine::Rigidbody>();
  auto& body = ball.AddComponent<Engine::SphereCollider>();
  body.SetRadius(0.2f);
  while (!flash.tween.IsActive() && Engine::Time::Now() < 2) Advance(1.0 / 60.0);
  ASSERT_TRUE(flash.tween.IsActive()) << "no trigger entry";
  EXPECT_TRUE(effect.Emitter().IsPlaying());
  Advance(0.05);
  EXPECT_NE(object.GetTransform().LocalScale(), glm::vec3(1));
  // A second hit rewinds the first punch: the scale comes back to exactly 1.
  flash.OnTriggerEnter(body);
  // Called by hand while the punch is under way. A punch that began from the already stretched
  // scale would settle on that scale instead of 1.
  flash.OnTriggerEnter(body);
  Advance(0.25);
  EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1));
}

TEST_F(Pieces, ADamageZoneHurtsWhatItTouchesEveryCheckTime) {
  scene.BeginBatch();
  Engine::GameObject& zone = scene.CreateObject("Fire");
  zone.AddComponent<Engine::SphereCollider>().SetRadius(2);
  auto& overlap = zone.AddComponent<Quarn::Utilities::SexyOverlap>();
  overlap.SetLayer(Engine::LayerMask::Of(EnemyLayer()));
  // The overlap skips frames between casts, which is why the first hit below is allowed up to
  // three frames.
  overlap.SetFramesSkipBetween(1);
  auto& fire = zone.AddComponent<DamageOverlapOvertime>();
  fire.damage = 2;
  scene.EndBatch(true);
  // The zone found the overlap on its own object; the test never assigns it.
  EXPECT_EQ(fire.damageOverlap.Get(), &overlap);
  Advance(0.5); // nothing touched: the timer stays where it was
  EXPECT_FLOAT_EQ(fire.damageTimer, 0);

  Quarn::Gameplay::Health& one = Body("One", {1, 0, 0});
  Quarn::Gameplay::Health& two = Body("Two", {0, 0, 1}, 2);
  Quarn::Gameplay::Health& outside = Body("Outside", {4, 0, 0});
  std::vector<double> hits;
  one.Damaged.Subscribe([&](float) { hits.push_back(Engine::Time::Now()); });
  const double entered = Engine::Time::Now();
  Advance(1.0 / 60.0 * 3);
  ASSERT_FALSE(hits.empty());
  // An idle zone is ready to hurt, so a newcomer doesn't wait out a full check time first.
  EXPECT_LT(hits.front() - entered, 3.0 / 60.0 + 1e-6);
  Advance(1.0);
  // The timer is tested once a frame, so a gap may run over checkDamageTime by up to one frame but
  // never fall short of it.
  for (std::size_t i = 1; i < hits.size(); ++i) {
    EXPECT_GE(hits[i] - hits[i - 1], fire.checkDamageTime - 1e-6);
    EXPECT_LE(hits[i] - hits[i - 1], fire.checkDamageTime + 1.0 / 60.0 + 1e-6);
  }
  // Passes are counted from the hits on One, which frees the sums from the default check time.
  // With 4 passes, One stands at 100 - 2 * 4 = 92 and Two at 100 - 4 * 4 = 84.
  const float passes = static_cast<float>(hits.size());
  EXPECT_FLOAT_EQ(one.CurrentPoints(), 100 - 2 * passes);
  EXPECT_FLOAT_EQ(two.CurrentPoints(), 100 - 4 * passes); // once per collider
  EXPECT_FLOAT_EQ(outside.CurrentPoints(), 100);
  EXPECT_EQ(one.LastAttacker(), &zone);
}

TEST_F(Pieces, TheDamageFeedbackHurtsEveryHealthInItsSphereOnItsLayers) {
  Engine::GameObject& owner = scene.CreateObject("Grenade");
  owner.GetTransform().SetPosition({0, 0, 0});
  Engine::GameObject& feedbackObject = scene.CreateObject("Blast");
  auto& blast = feedbackObject.AddComponent<FeedbackOverlapDamage>();
  blast.damage = 3;
  blast.radius = 2;
  blast.layerMaskToDamage = Engine::LayerMask::Of(EnemyLayer());
  auto& player = scene.CreateObject("Blast player").AddComponent<Quarn::FeedbackPlayer>();
  player.SetFeels({Engine::Ref<Quarn::FeedbackBase>(&blast)});
  player.SetNullParentOnPlay(false);
  Quarn::Gameplay::Health& near = Body("Near", {1, 0, 0});
  Quarn::Gameplay::Health& twice = Body("Twice", {0, 0, 1.2f}, 2);
  Quarn::Gameplay::Health& far = Body("Far", {5, 0, 0});
  // One unit away and well inside the radius, so its layer alone spares it.
  Quarn::Gameplay::Health& friendly = Body("Friendly", {-1, 0, 0}, 1, Engine::Layers::IndexOf("Player"));
  Advance(1.0 / 60.0);
  // The damage lands inside Play, with no frame in between. The transform passed in also decides
  // who counts as the attacker.
  player.Play(&owner.GetTransform());
  EXPECT_FLOAT_EQ(near.CurrentPoints(), 97);
  // Two colliders at 3 damage each: 100 - 6 = 94.
  EXPECT_FLOAT_EQ(twice.CurrentPoints(), 94);
  EXPECT_FLOAT_EQ(far.CurrentPoints(), 100);
  EXPECT_FLOAT_EQ(friendly.CurrentPoints(), 100);
  EXPECT_EQ(near.LastAttacker(), &owner);
}

// A damage of 0 is a valid tuning (a harmless enemy or zone); only a negative one is refused.
TEST_F(Pieces, ADamageOfZeroLoadsAndOnlyANegativeOneIsRefused) {
  // `component` is the JSON of a single component, and `error` is the text expected after the
  // file's path.
  struct Case {
    const char* component;
    const char* error; // empty: loads
  };
  const Case cases[] = {
      {R"({ "class": "EnemyComponent", "damage": 0 })", ""},
      {R"({ "class": "EnemyComponent", "damage": -1 })",
       "/components/0/damage: expected damage of 0 or more, found -1"},
      {R"({ "class": "DamageOverlapOvertime", "damage": 0 })", ""},
      {R"({ "class": "DamageOverlapOvertime", "damage": -2 })",
       "/components/0/damage: expected damage of 0 or more, found -2"},
      {R"({ "class": "FeedbackOverlapDamage", "damage": 0 })", ""},
      {R"({ "class": "FeedbackOverlapDamage", "damage": -0.5 })",
       "/components/0/damage: expected damage of 0 or more, found -0.5"},
  };
  TestSupport::TempDir data;
  Engine::ResourceStore store(data.Path());
  int index = 0;
  for (const Case& c : cases) {
    // A new file name for each case, so no result can come from an earlier load of the same path.
    const std::string file = "templates/damage" + std::to_string(index++) + ".json";
    // The component is the sole entry in the list, hence /components/0 in the expected errors.
    data.Write(file, std::string(R"({ "name": "Damage", "components": [ )") + c.component + " ] }");
    auto loaded = store.Load<Engine::ObjectTemplate>(file);
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    } else {
      ASSERT_FALSE(loaded.Ok()) << c.component;
      EXPECT_EQ(loaded.Error(), (data.Path() / file).string() + ": " + c.error);
    }
  }
}

} // namespace
