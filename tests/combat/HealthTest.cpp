/*
 * Pins down how a Health takes damage, heals, dies and leaves the scene. The tests set its fields
 * directly, call it and then compare points, events in their order, effects and credit. Points and
 * events change within the call, whereas flashes, fades, corpse timers and the final destruction
 * need frames, so tests step the runtime before looking at those. Several use the grey death to
 * keep a dead object around for inspection. The last tests reach the same death through
 * HealthSugar and through an animation that removes its target.
 */
#include "CombatTestSupport.h"

#include "combat/CombatTypes.h"
#include "combat/HealthSugar.h"

#include "animations/MovementAnimation.h"
#include "animations/TargetRemoval.h"

#include "engine/core/Log.h"
#include "engine/render/FigureRenderer.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include "support/TempDir.h"

#include <stdexcept>
#include <vector>

using CombatTest::CombatFixture;
using Quarn::Gameplay::Health;

namespace {

// Records the events of a Health in the order they come.
struct EventTrace {
  // The handlers capture this and are not unsubscribed here, so a trace must stay at its address
  // and outlive the last event of its Health.
  explicit EventTrace(Health& health) {
    health.PointsChanged.Subscribe([this, &health] { entries.push_back("PointsChanged " + Points(health)); });
    health.Damaged.Subscribe([this](float damage) { entries.push_back("Damaged " + std::to_string(int(damage))); });
    health.Died.Subscribe([this] { entries.push_back("Died"); });
  }
  // The cast drops fractions, so entries are exact only for whole amounts such as those used here.
  static std::string Points(const Health& health) { return std::to_string(static_cast<int>(health.CurrentPoints())); }
  std::vector<std::string> entries;
};

// Returns the message of an invalid_argument, or an empty string if nothing was thrown. Other
// exception types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "";
}

} // namespace

TEST_F(CombatFixture, DamageTable) {
  struct Case {
    float points;
    float damage;
    float after;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {10, 4, 6, {"PointsChanged 6", "Damaged 4"}},
      {3, 5, -2, {"PointsChanged -2", "Died"}}, // overkill goes below 0; no Damaged
      {3, 3, 0, {"PointsChanged 0", "Died"}},   // exactly 0 is dead
  };
  for (const Case& c : cases) {
    Health& health = MakeHealth(c.points);
    EventTrace trace(health);
    Engine::GameObject& attacker = scene.CreateObject("Attacker");
    health.ApplyDamage(&attacker, c.damage);
    EXPECT_EQ(health.CurrentPoints(), c.after);
    // Comparing the whole list checks order and absence together: PointsChanged comes first, then
    // Damaged for a survivor or Died for the dead, not both.
    EXPECT_EQ(trace.entries, c.events) << c.points << " - " << c.damage;
    EXPECT_EQ(health.LastAttacker(), &attacker);
  }
}

TEST_F(CombatFixture, NonPositiveAmountsAreRefusedWithTheirMessagesAndChangeNothing) {
  Health& health = MakeHealth(10);
  EventTrace trace(health);
  for (float bad : {0.0f, -1.0f}) {
    EXPECT_EQ(ErrorOf([&] { health.ApplyDamage(nullptr, bad); }), "Damage points should be positive!");
    EXPECT_EQ(ErrorOf([&] { health.Heal(bad); }), "Heal points should be positive!");
    EXPECT_EQ(ErrorOf([&] { health.SetMaxPoints(bad, true); }), "Max points should be positive!");
  }
  // The refusal has to come before the first write or event, so after six failed calls the points,
  // the maximum and the trace are untouched.
  EXPECT_EQ(health.CurrentPoints(), 10);
  EXPECT_EQ(health.MaxPoints(), 10);
  EXPECT_TRUE(trace.entries.empty());
}

TEST_F(CombatFixture, DeathIsReportedOnceAndTheDeadTakeNoDamage) {
  Health& health = MakeHealth(5);
  health._hitEffect = Effect("Spark");
  EventTrace trace(health);
  health.ApplyDamage(nullptr, 5);
  // The object is destroyed only when the frame ends, so these calls still reach an existing but
  // dead Health. They must add no event.
  health.ApplyDamage(nullptr, 5);
  health.ApplyDamage(nullptr, 1);
  EXPECT_EQ(trace.entries, (std::vector<std::string>{"PointsChanged 0", "Died"}));
  // The lethal hit makes no hit effect either, so the count is zero for all three calls.
  EXPECT_EQ(CountNamed("Spark"), 0);
  const Engine::Ref<Engine::GameObject> object(&health.GetGameObject());
  runtime.Frame();
  EXPECT_FALSE(object.IsAlive()) << "immediate death destroys the object at the end of the frame";
}

TEST_F(CombatFixture, DamageOnTheDeadStillRewindsARunningFlash) {
  Health& health = MakeHealth(5);
  // Without the grey death the object would be gone before the half second below is over.
  health._isGrayFadeout = true;
  health.ApplyDamage(nullptr, 5);
  float value = 0;
  // Puts a tween of the test's own in the flash's place, so that a rewind becomes visible: after
  // 0.5 s the value is about 0.5, and the hit has to bring it back to 0 and end the tween.
  health.flashTween = Engine::Tweens::Value<float>(0, 1, 1, [&](const float& v) { value = v; });
  Advance(0.5);
  health.ApplyDamage(nullptr, 1);
  EXPECT_FALSE(health.flashTween.IsActive());
  EXPECT_EQ(value, 0) << "rewound to its start";
}

TEST_F(CombatFixture, HealAndMaximum) {
  Health& health = MakeHealth(100);
  health.ApplyDamage(nullptr, 5);
  // 95 + 10 would be 105, so the ceiling of 100 applies.
  health.Heal(10);
  EXPECT_EQ(health.CurrentPoints(), 100) << "heal stops at the maximum";

  // The second argument asks for a refill. With it the points become the new maximum; without it,
  // as for the next Health, they stay at 100 even though that is above the new maximum of 50.
  health.SetMaxPoints(50, true);
  EXPECT_EQ(health.CurrentPoints(), 50);
  EXPECT_EQ(health.MaxPoints(), 50);

  Health& kept = MakeHealth(100, "Kept");
  kept.SetMaxPoints(50, false);
  EXPECT_EQ(kept.CurrentPoints(), 100);
  EXPECT_EQ(kept.MaxPoints(), 50);

  // Healing does not ask whether the object is dead.
  Health& corpse = MakeHealth(10, "Corpse");
  corpse._isGrayFadeout = true;
  // Goes to -2, and healing counts from there: -2 + 5 = 3.
  corpse.ApplyDamage(nullptr, 12);
  corpse.Heal(5);
  EXPECT_EQ(corpse.CurrentPoints(), 3);
}

TEST_F(CombatFixture, AMaximumLeftOutOfTheFileIsRaisedToOneAndTheHealthCanDie) {
  Quarn::Gameplay::RegisterCombatTypes();
  TestSupport::TempDir data;
  data.Write("templates/loaded.json", R"({"name": "Loaded", "components": [{"class": "Health"}]})");
  Engine::ResourceStore store(data.Path());
  auto file = store.Load<Engine::ObjectTemplate>("templates/loaded.json");
  ASSERT_TRUE(file.Ok()) << file.Error();
  // Started after the load, so the one expected line comes from creating the object, not from
  // reading the file.
  Engine::Log::Capture capture;
  Engine::GameObject* object = Engine::Instantiate(*file.Value());
  ASSERT_NE(object, nullptr);
  Health& health = *object->GetComponent<Health>();
  EXPECT_EQ(capture.Errors(),
            (std::vector<std::string>{"Health on 'Loaded': _maxPoints: expected above 0, found 0; using 1"}));
  EXPECT_EQ(health.MaxPoints(), 1);
  // Points are filled from the corrected maximum. Filled from 0 they would mean a dead Health from
  // the start, since exactly 0 counts as dead.
  EXPECT_EQ(health.CurrentPoints(), 1) << "alive from creation";
  EventTrace trace(health);
  health.ApplyDamage(nullptr, 1);
  EXPECT_EQ(trace.entries, (std::vector<std::string>{"PointsChanged 0", "Died"}));

  // The setter applies the same lower limit as creation, so 0 becomes 1 here too.
  health.SetMaxPointsField(0);
  EXPECT_EQ(health._maxPoints, 1);
}

// In data mode the field is usually left out (raised to 1, quietly) while the points come from the
// asset: a heal must not drop them to that field.
TEST_F(CombatFixture, AHealNeverLowersThePoints) {
  auto data = std::make_shared<Quarn::HealthData>();
  data->maxPoints = 25;
  Engine::GameObject& object = scene.CreateObject("Crate");
  Engine::Log::Capture capture;
  scene.BeginBatch(); // as a scene load: fields are set before Awake
  Health& health = object.AddComponent<Health>();
  health.isHealthDataMode = true;
  // The asset has to be in place before the batch ends, because Awake fills the points from it.
  health._healthData.Set("assets/health/crate.json", data);
  scene.EndBatch(true);
  // Looks at lines of every level, not just errors: in data mode the raised field is not worth a
  // message.
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_EQ(health.CurrentPoints(), 25);
  // Healing is capped by the field, which is 1 here, not by the asset's 25. The points are already
  // above that cap, so they stay as they are.
  health.Heal(5);
  EXPECT_EQ(health.CurrentPoints(), 25);
  health.ApplyDamage(nullptr, 10);
  health.Heal(5);
  EXPECT_EQ(health.CurrentPoints(), 15) << "above the field's ceiling: kept, not lowered";
}

TEST_F(CombatFixture, DataModeReadsTheAssetAndRefusesWithoutIt) {
  Health& health = MakeHealth(10);
  // Switched on after creation, so the points were already filled from the field and only later
  // calls need the asset.
  health.isHealthDataMode = true;
  EXPECT_EQ(ErrorOf([&] { (void)health.MaxPoints(); }), "Health data is not attached!");
  EXPECT_EQ(ErrorOf([&] { health.SetMaxPoints(20, true); }), "Health data is not attached!");
  EXPECT_EQ(health._maxPoints, 10) << "the failed call changed nothing";

  auto data = std::make_shared<Quarn::HealthData>();
  data->maxPoints = 30;
  health._healthData.Set("assets/health/test.json", data);
  EXPECT_EQ(health.MaxPoints(), 30);
  // Writes 20 to the field but refills from the asset, hence 30 points. The field still matters
  // afterwards: 30 - 15 = 15, and a heal of 100 stops at 20.
  health.SetMaxPoints(20, true);
  EXPECT_EQ(health.CurrentPoints(), 30) << "a refill in data mode takes the asset's maximum";
  health.ApplyDamage(nullptr, 15);
  health.Heal(100);
  EXPECT_EQ(health.CurrentPoints(), 20) << "heal stops at the field, in data mode too";
}

TEST_F(CombatFixture, CreationFillsThePointsAndKeepsTheOriginalColour) {
  Health& health = MakeHealth(7);
  EXPECT_EQ(health.CurrentPoints(), 7);
  // MakeHealth colours the renderer red and links it before adding the component, so creation
  // already finds the colour to return to after a flash.
  EXPECT_EQ(health.originalColor, Engine::Color(1, 0, 0, 1));
}

TEST_F(CombatFixture, HitFlashesToTheGradientAndBack) {
  Health& health = MakeHealth(10);
  auto& renderer = *health._meshRenderer.Get();
  health.ApplyDamage(nullptr, 5);
  // The flash takes 0.2 s: the first 0.1 s reaches the gradient's colour and the second returns.
  // At half health t = 0.5 between (1, 1, 1) and (1, 1, 0), which leaves blue at 0.5.
  ASSERT_TRUE(health.flashTween.IsActive());
  Advance(0.1);
  // Half the points left: halfway between the gradient's white and yellow.
  EXPECT_NEAR(renderer.material.baseColor.r, 1, 1e-4f);
  EXPECT_NEAR(renderer.material.baseColor.g, 1, 1e-4f);
  EXPECT_NEAR(renderer.material.baseColor.b, 0.5f, 1e-4f);
  Advance(0.1);
  // Compared exactly, because a small error left by one flash could add up over many hits.
  EXPECT_EQ(renderer.material.baseColor, glm::vec4(1, 0, 0, 1));

  Health& still = MakeHealth(10, "Still");
  still.blink = false;
  still.ApplyDamage(nullptr, 5);
  EXPECT_FALSE(still.flashTween.IsActive());
}

TEST_F(CombatFixture, EffectsAreCreatedAtTheObjectAndRemovedAfterTheirTime) {
  Health& health = MakeHealth(10);
  health.GetTransform().SetPosition({3, 0, 1});
  health._hitEffect = Effect("Hit");
  health._deathEffect = Effect("Death");
  health._alterDeathEffect = Effect("AlterDeath");
  health.ApplyDamage(nullptr, 1);
  EXPECT_EQ(CountNamed("Hit"), 1);
  EXPECT_EQ(scene.FindObject("Hit")->GetTransform().Position(), glm::vec3(3, 0, 1));
  Advance(1.6);
  EXPECT_EQ(CountNamed("Hit"), 0);

  // The third argument selects the alternative death effect in place of the usual one. The hit
  // also kills, 9 - 20 = -11, so no new hit effect appears.
  health.ApplyDamage(nullptr, 20, true);
  EXPECT_EQ(CountNamed("AlterDeath"), 1);
  EXPECT_EQ(CountNamed("Death"), 0);
  EXPECT_EQ(CountNamed("Hit"), 0);
}

TEST_F(CombatFixture, HitAndDeathFeedbacksGetThisObjectAndTheAttacker) {
  Health& health = MakeHealth(10);
  Engine::GameObject& attacker = scene.CreateObject("Attacker");
  // Notes which owner and target the player had set at the moment of Play, so the test can check
  // both the number of plays and their arguments.
  struct Seen : Quarn::FeedbackBase {
    void Play() override { seen.push_back({Owner.Get(), Target.Get()}); }
    std::vector<std::pair<Engine::GameObject*, Engine::GameObject*>> seen;
  };
  auto makePlayer = [&](const char* name) -> std::pair<Quarn::FeedbackPlayer*, Seen*> {
    Engine::GameObject& object = scene.CreateObject(name);
    auto& player = object.AddComponent<Quarn::FeedbackPlayer>();
    auto& seen = object.AddComponent<Seen>();
    player.SetFeels({Engine::Ref<Quarn::FeedbackBase>(&seen)});
    return {&player, &seen};
  };
  auto [hitPlayer, hits] = makePlayer("Hit feedback");
  auto [deathPlayer, deaths] = makePlayer("Death feedback");
  health._hitFeedback = Engine::Ref<Quarn::FeedbackPlayer>(hitPlayer);
  health._deathFeedback = Engine::Ref<Quarn::FeedbackPlayer>(deathPlayer);
  health.ApplyDamage(&attacker, 4);
  // 10 - 4 leaves 6, and this hit takes the last 6. It plays the death feedback but not the hit
  // feedback, so each list holds a single entry.
  health.ApplyDamage(&attacker, 6);
  using Pair = std::pair<Engine::GameObject*, Engine::GameObject*>;
  // The hurt object is the owner and the attacker is the target, so a feedback that acts on its
  // target acts on the attacker.
  EXPECT_EQ(hits->seen, (std::vector<Pair>{{&health.GetGameObject(), &attacker}}));
  EXPECT_EQ(deaths->seen, (std::vector<Pair>{{&health.GetGameObject(), &attacker}}));
}

TEST_F(CombatFixture, GreyDeathFadesKeepsTheCorpseForRealSecondsThenShrinksAway) {
  Health& health = MakeHealth(5);
  Engine::GameObject& part = scene.CreateObject("Arm", &health.GetTransform());
  auto& armRenderer = part.AddComponent<Engine::MeshRenderer>();
  // Members and enemies are drawn as animated figures: all their materials grey too.
  auto& figure = scene.CreateObject("Figure", &part.GetTransform()).AddComponent<Engine::FigureRenderer>();
  health._isGrayFadeout = true;
  health._deathEffect = Effect("Death");
  EventTrace trace(health);
  const Engine::Ref<Engine::GameObject> object(&health.GetGameObject());

  // Half speed: the corpse timer counts real time, the fade and the shrink scaled time.
  Engine::Time::SetTimeScale(0.5f);
  health.ApplyDamage(nullptr, 5);
  // Stays short of the 1 s of real time for which the corpse is kept, so the shrink has not begun
  // and the scale is still exactly 1.
  Advance(0.9);
  ASSERT_TRUE(object.IsAlive());
  EXPECT_EQ(health.GetTransform().LocalScale(), glm::vec3(1));
  health.ApplyDamage(nullptr, 3);
  EXPECT_EQ(trace.entries, (std::vector<std::string>{"PointsChanged 0", "Died"})) << "the corpse ignores damage";
  // 0.9 real = 0.45 scaled of the 0.5 s fade: nearly grey already, on every renderer below.
  EXPECT_NEAR(armRenderer.material.baseColor.r, 0.5f, 0.06f);

  // Now 1.2 s of real time, or 0.6 s of scaled time: the 0.5 s fade is complete, and the shrink
  // has had 0.1 s of its 0.3 s.
  Advance(0.3);
  ASSERT_TRUE(object.IsAlive());
  const glm::vec4 gray(0.5f, 0.5f, 0.5f, 1);
  EXPECT_EQ(health._meshRenderer.Get()->material.baseColor, gray);
  EXPECT_EQ(figure.body.baseColor, gray);
  EXPECT_EQ(figure.limbs.baseColor, gray);
  EXPECT_EQ(figure.headMaterial.baseColor, gray);
  EXPECT_LT(health.GetTransform().LocalScale().x, 1.0f) << "shrinking since 1 s of real time";
  // In a grey death the effect waits for the end of the shrink instead of appearing with the
  // lethal hit.
  EXPECT_EQ(CountNamed("Death"), 0);

  // The 0.3 s shrink takes 0.6 real seconds at half speed.
  Advance(0.5);
  EXPECT_EQ(CountNamed("Death"), 1);
  runtime.Frame();
  EXPECT_FALSE(object.IsAlive());
}

TEST_F(CombatFixture, GreyCorpseTimerRunsWhileTimeStandsStill) {
  Health& health = MakeHealth(5);
  health._isGrayFadeout = true;
  Engine::Time::SetTimeScale(0);
  health.ApplyDamage(nullptr, 5);
  Advance(1.1);
  // The scale cannot show that the shrink has started while game time is stopped, so the tween
  // manager is asked directly.
  ASSERT_TRUE(Engine::TweenManager::CurrentOrAssert().IsTweening(&health.GetTransform()))
      << "the shrink has started after 1 real second";
  EXPECT_EQ(health.GetTransform().LocalScale(), glm::vec3(1)) << "but it moves only with game time";
}

TEST_F(CombatFixture, KillDestroysObjectsWithoutHealthAndKillsHealthsFoundInTheHierarchy) {
  Engine::GameObject& rock = scene.CreateObject("Rock");
  const Engine::Ref<Engine::GameObject> rockRef(&rock);
  // With no Health to kill, the object itself is destroyed. The zero delay makes this take effect
  // in the same frame.
  Quarn::Utilities::HealthSugar::Kill(rock, nullptr, 0, false);
  runtime.Frame();
  EXPECT_FALSE(rockRef.IsAlive());

  Engine::GameObject& body = scene.CreateObject("Body");
  Engine::GameObject& killer = scene.CreateObject("Killer");
  Health& inner = MakeHealth(40, "Inner");
  inner.GetTransform().SetParent(&body.GetTransform());
  inner._deathEffect = Effect("Death");
  inner._alterDeathEffect = Effect("AlterDeath");
  Quarn::Utilities::HealthSugar::Kill(body, &killer, 0, true);
  // A kill ends at exactly 0 whatever the points were, and it goes through the normal death, so
  // attacker and death effect are set as for a hit.
  EXPECT_EQ(inner.CurrentPoints(), 0);
  EXPECT_EQ(inner.LastAttacker(), &killer);
  EXPECT_EQ(CountNamed("AlterDeath"), 1);
  EXPECT_EQ(CountNamed("Death"), 0);

  // Without the search flag the child's health is not looked for: the object itself goes.
  Engine::GameObject& shell = scene.CreateObject("Shell");
  Health& hidden = MakeHealth(10, "Hidden");
  hidden.GetTransform().SetParent(&shell.GetTransform());
  Quarn::Utilities::HealthSugar::KillSelf(shell, 0, false);
  // No frame has run since the call, so the child can still be read although its parent is about
  // to go.
  EXPECT_EQ(hidden.CurrentPoints(), 10);
}

TEST_F(CombatFixture, KillLooksUpwardsAndWaitsRealTime) {
  Health& parent = MakeHealth(10, "Parent");
  parent._isGrayFadeout = true; // the corpse stays for a second, so it can be looked at
  Engine::GameObject& hand = scene.CreateObject("Hand", &parent.GetTransform());
  // With game time stopped, a delay that counted scaled time would never end.
  Engine::Time::SetTimeScale(0);
  Quarn::Utilities::HealthSugar::KillSelf(hand, 0.5f, true);
  // 0.4 s is before the 0.5 s delay is over, and the further 0.2 s passes it.
  Advance(0.4);
  EXPECT_EQ(parent.CurrentPoints(), 10);
  Advance(0.2);
  EXPECT_EQ(parent.CurrentPoints(), 0);
  // The attacker is the object that KillSelf was called on, not the parent whose Health it found.
  EXPECT_EQ(parent.LastAttacker(), &hand);
}

TEST_F(CombatFixture, AnAnimationThatRemovesItsTargetKillsItThroughItsHealth) {
  Quarn::Gameplay::RegisterCombatTypes();
  // An animation of 0.2 s that removes its object when done, played by script.
  auto animate = [](Engine::GameObject& object) -> Quarn::Animations::MovementAnimation& {
    // Inactive while the fields are set, so the animation does not start up with its defaults.
    object.SetActive(false);
    auto& move = object.AddComponent<Quarn::Animations::MovementAnimation>();
    move._playMode = Quarn::Animations::AnimationPlayMode::PlayByScript;
    move._endPoint = {1, 0, 0};
    move._isLocal = true;
    move.duration = 0.2f;
    move._destroyOnFinish = true;
    object.SetActive(true);
    return move;
  };
  Health& target = MakeHealth(10, "Target");
  target._isGrayFadeout = true; // the corpse stays for a second, so it can be looked at
  EventTrace trace(target);
  Engine::GameObject& rock = scene.CreateObject("Rock");
  const Engine::Ref<Engine::GameObject> rockRef(&rock);
  animate(target.GetGameObject()).Play();
  animate(rock).Play();

  // Half of the 0.2 s animation: neither object may be removed before it has finished.
  Advance(0.1);
  EXPECT_EQ(target.CurrentPoints(), 10);
  EXPECT_TRUE(rockRef.IsAlive());
  Advance(0.3);
  EXPECT_EQ(trace.entries, (std::vector<std::string>{"PointsChanged 0", "Died"})) << "killed, not just destroyed";
  EXPECT_EQ(target.LastAttacker(), &target.GetGameObject()) << "killed by itself";
  EXPECT_FALSE(rockRef.IsAlive()) << "an object without a Health is destroyed";
  // The handler belongs to the class and not to the fixture, so it would stay in place for tests
  // that run later. The checks above are expectations, which do not return early, so this line is
  // reached even if one of them fails.
  Quarn::Animations::TargetRemoval::SetKillSelfHandler(nullptr);
}

// A kill is credited to the source named just before the hit (the member behind a bullet), else
// to the hit's attacker; a name is spent by the hit it precedes, so a later anonymous hit is
// credited to its own attacker and never to a stale name.
TEST_F(CombatFixture, HitsAreCreditedToTheNamedSourceOnceElseToTheAttacker) {
  Quarn::Gameplay::Health& health = MakeHealth(10);
  Engine::GameObject& member = scene.CreateObject("Member");
  Engine::GameObject& bullet = scene.CreateObject("Bullet");
  Engine::GameObject& blast = scene.CreateObject("Blast");

  // The name affects the credit alone: LastAttacker still reports the bullet that made the hit.
  health.CreditNextHit(&member);
  health.ApplyDamage(&bullet, 1);
  EXPECT_EQ(health.CreditedTo(), &member);
  EXPECT_EQ(health.LastAttacker(), &bullet);

  // Nobody is named before this hit. Had the first hit not used up the name, the member would be
  // credited again.
  health.ApplyDamage(&blast, 1);
  EXPECT_EQ(health.CreditedTo(), &blast);

  health.CreditNextHit(&member);
  // 8 points are left, so 20 kills, and the credit now stays with the member for as long as the
  // object is dead.
  health.ApplyDamage(&blast, 20);
  EXPECT_TRUE(health.IsDead());
  EXPECT_EQ(health.CreditedTo(), &member) << "the lethal hit names the kill";
  health.CreditNextHit(&blast);
  health.ApplyDamage(&bullet, 1);
  EXPECT_EQ(health.CreditedTo(), &member) << "the dead take no hit, so nothing is credited";
}
