// The enemy on a baked mesh against a real squad: who it chases and from how far, its direct
// step, its hit rate in contact, the order of its death, the kill counter and the reward odds,
// the win that kills every living enemy once, health scaling, its looks and its error lines.

#include "EnemyScene.h"

#include "utilities/QMath.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>

#include <stdexcept>

using namespace EnemyTest;

namespace {

// Adds rewards to the shared enemy scene. Each drop is a TestCoin, so a test can count coins in
// the scene and read where each was sent. Kill counts and reward tuning live in `settings`, which
// tests change before a death; most deaths are checked straight after GetHit, because dying runs
// inside that call.
class Enemies : public EnemyScene {
protected:
  Enemies() {
    settings->grayCorpseLifetime = 10; // the corpse stays for its own removal, 3 s after death
    coin = MemoryTemplate<TestCoin>("coin");
    settings->RewardTemplate = coin;
  }
  std::vector<TestCoin*> Coins() const { return scene.FindAll<TestCoin>(); }
  // Empties the scene of coins so that the next count starts at zero. Destroyed coins leave
  // Coins() at once, without a frame in between.
  void ClearCoins() {
    for (TestCoin* dropped : Coins()) Engine::Destroy(dropped->GetGameObject());
  }
  Engine::AssetRef<Engine::ObjectTemplate> coin;
};

TEST_F(Enemies, TargetsTheFirstMemberFromFindRangeOnAndNotBeyond) {
  BuildSquad(1);
  struct Case {
    float distance;
    bool targets;
  };
  // findRange is 8 in this scene, so the limit itself still counts as in range: 8 finds the member
  // and 9 does not.
  for (const Case c : {Case{9, false}, Case{8, true}}) {
    SCOPED_TRACE(c.distance);
    EnemyComponent& enemy = AddEnemy("Enemy", {c.distance, 0, 0});
    Frames(3);
    EXPECT_EQ(enemy.currentTarget.Get(), c.targets ? &Member(0) : nullptr);
    Engine::Destroy(enemy.GetGameObject());
    Frames(1);
  }
}

TEST_F(Enemies, WithoutSquadMembersItKeepsNoTargetAndStands) {
  Engine::Log::Capture capture; // the squad says it has no member
  BuildSquad(0);
  EnemyComponent& enemy = AddEnemy("Enemy", {2, 0, 0});
  // Two units is well inside findRange, so the lack of members is all that keeps it standing.
  Frames(20);
  EXPECT_EQ(enemy.currentTarget.Get(), nullptr);
  EXPECT_NEAR(enemy.GetTransform().Position().x, 2.0f, 1e-3f);
}

TEST_F(Enemies, RunsStraightAtItsTargetFacingItAndPlaysTheRunClip) {
  BuildSquad(1);
  EnemyComponent& enemy = AddEnemy("Enemy", {0, 0, 6});
  enemy.SetSpeed(0.3f); // 3 units a second
  // These frames let it pick a target and get going, so the distance measured below leaves out the
  // start.
  Frames(2);
  ASSERT_EQ(enemy.currentTarget.Get(), &Member(0));
  EXPECT_EQ(enemy.clipPlayer.Get()->CurrentClipName(), "UnarmedRun");
  const glm::vec3 from = enemy.GetTransform().Position();
  Frames(30);
  const glm::vec3 to = enemy.GetTransform().Position();
  // 30 frames are half a second, and 3 units a second makes 1.5 units.
  EXPECT_NEAR(from.z - to.z, 1.5f, 0.1f);
  EXPECT_NEAR(to.x, 0.0f, 0.05f);
  const glm::vec3 forward = enemy.GetTransform().Forward();
  // The member lies towards -z. A forward.y of 0 means the enemy turns about the vertical axis and
  // doesn't tilt.
  EXPECT_NEAR(forward.z, -1.0f, 1e-3f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
}

TEST_F(Enemies, InContactItHitsOncePerAttackRate) {
  BuildSquad(1);
  SquadMember& member = Member(0);
  std::vector<double> hits;
  member.health.Get()->Damaged.Subscribe([&](float amount) {
    EXPECT_EQ(amount, 2.0f);
    hits.push_back(Engine::Time::Now());
  });
  EnemyComponent& enemy = AddEnemy("Enemy", {0.5f, 0, 0});
  enemy.damage = 2;
  enemy.SetSpeed(0.05f);
  while (hits.empty() && Engine::Time::Now() < 1) Frames(1);
  // The first contact hurts at once, and the later hits are timed from it.
  ASSERT_EQ(hits.size(), 1u);
  const double first = hits.front();
  while (Engine::Time::Now() < first + 2.5) Frames(1);
  // With one second between hits, 2.5 s holds those at 0, 1 and 2 s. Three hits of 2 take the
  // member from 100 to 94. Each may come a frame late, hence the tolerance.
  ASSERT_EQ(hits.size(), 3u);
  const double frame = 1.0 / 60.0 + 1e-6;
  EXPECT_NEAR(hits[1] - first, 1.0, frame);
  EXPECT_NEAR(hits[2] - first, 2.0, frame);
  EXPECT_EQ(member.health.Get()->LastAttacker(), &enemy.GetGameObject());
  EXPECT_FLOAT_EQ(member.health.Get()->CurrentPoints(), 94);
}

TEST_F(Enemies, ALostTargetIsReplacedByTheNewFirstMember) {
  BuildSquad(2);
  EnemyComponent& enemy = AddEnemy("Enemy", {0, 0, 5});
  // Standing still, it never reaches the squad, so the kill below is the one thing that can change
  // its target.
  enemy.SetSpeed(0);
  Frames(2);
  ASSERT_EQ(enemy.currentTarget.Get(), &Member(0));
  // Taken before the kill, as the squad's numbering may move up once the first member is gone.
  SquadMember& second = Member(1);
  Member(0).DebugKill();
  Frames(2);
  EXPECT_EQ(enemy.currentTarget.Get(), &second);
}

TEST_F(Enemies, DyingRaisesDiedFirstThenCountsStopsHidesAndGoesThreeSecondsLater) {
  BuildSquad(1);
  // Each death drops a reward, so the single death here must leave a coin.
  settings->EnemiesToKillForCoin = 1;
  // 20 units out is beyond findRange, so the enemy neither chases nor hits while its death is
  // examined.
  EnemyComponent& enemy = AddEnemy("Enemy", {0, 0, 20});
  Frames(2);
  const Engine::Ref<Engine::GameObject> object(&enemy.GetGameObject());
  int died = 0;
  // The handler runs inside GetHit and sees the enemy as it was in life: not flagged dead, not
  // counted, no coin, collider on. Listeners may rely on that order.
  enemy.Died.Subscribe([&](EnemyComponent& dying) {
    ++died;
    EXPECT_EQ(&dying, &enemy);
    // Before anything else happened.
    EXPECT_FALSE(dying.isDead);
    EXPECT_EQ(settings->killedEnemmies, 0);
    EXPECT_TRUE(Coins().empty());
    EXPECT_TRUE(dying.collider.Get()->IsEnabled());
  });
  // 10 is its full health. Everything checked from here to the pulse has happened by the time this
  // call returns.
  enemy.GetHit(10);
  EXPECT_EQ(died, 1);
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_EQ(settings->killedEnemmies, 1);
  EXPECT_EQ(Coins().size(), 1u);
  EXPECT_FALSE(enemy.navMesh.Get()->IsEnabled());
  EXPECT_FALSE(enemy.canvas.Get()->HealthBar.Get()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(enemy.collider.Get()->IsEnabled());
  // The death clip is allowed to move the body, now that the agent no longer does.
  EXPECT_TRUE(enemy.clipPlayer.Get()->ApplyRootMotion());
  EXPECT_EQ(enemy.clipPlayer.Get()->CurrentClipName(), "Death");
  ASSERT_FALSE(Pulses().empty());
  // 40 is the heavy duration set up in EnemyScene; the light one is 10.
  EXPECT_EQ(Pulses().back().durationMs, 40);
  // A dead enemy takes no more hits.
  enemy.GetHit(5);
  EXPECT_FLOAT_EQ(enemy.health.Get()->CurrentPoints(), 0);

  Frames(174); // 2.9 s
  EXPECT_NE(object.Get(), nullptr);
  // 174 + 12 frames make 3.1 s, just past the enemy's own removal at 3 s. The corpse lifetime of
  // 10 s can't be what removed it.
  Frames(12);
  EXPECT_EQ(object.Get(), nullptr);
  EXPECT_EQ(died, 1);
}

TEST_F(Enemies, TheKillCounterDropsOnEveryNthDeathAndKeepsCountingAcrossLevels) {
  BuildSquad(1);
  settings->ParticlesOnReward = 0; // one collectable a drop
  struct Case {
    int every;
    int countedBefore; // kills of earlier levels since the application started
    std::vector<int> dropping;
  };
  // A drop comes when the running count is a multiple of `every`. With 3 and 2 kills already
  // counted, the first death makes 3 and drops, then the 4th makes 6 and the 7th makes 9. With 0
  // there is never a drop, and the count must not be divided by it.
  const Case cases[] = {
      {3, 0, {3, 6, 9}},
      {1, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {0, 0, {}},
      {3, 2, {1, 4, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.every);
    settings->EnemiesToKillForCoin = c.every;
    settings->killedEnemmies = c.countedBefore;
    std::vector<int> dropping;
    for (int death = 1; death <= 9; ++death) {
      EnemyComponent& enemy = AddEnemy("Enemy", {0, 0, 20});
      enemy.GetHit(10);
      // The coin is there right after the hit. It has to be cleared before the next death, or that
      // death would look like a drop too.
      if (!Coins().empty()) dropping.push_back(death);
      ClearCoins();
      Frames(1);
    }
    EXPECT_EQ(dropping, c.dropping);
    // The count is kept in the settings, which outlive the level: every death counted, dropping or not.
    EXPECT_EQ(settings->killedEnemmies, c.countedBefore + 9);
  }
}

TEST_F(Enemies, RewardOddsWithFourParticlesOnReward) {
  BuildSquad(1);
  settings->ParticlesOnReward = 4;
  EnemyComponent& enemy = AddEnemy("Enemy", {3, 0, 12});
  // Keeps the enemy in place, so that `at` holds as the coins' origin through all the passes.
  enemy.SetSpeed(0);
  Frames(2);
  const glm::vec3 at = enemy.GetTransform().Position();
  const glm::vec3 formation = squad->_formation.Get()->GetTransform().Position();
  // A fixed seed gives the same draws on each run, so the tolerances can't fail by chance.
  Quarn::Utilities::QMath::Seed(20261225);
  constexpr int kPasses = 3000;
  // atLeast[n] is the number of passes that dropped n coins or more; index 0 stays unused.
  int atLeast[4] = {};
  for (int pass = 0; pass < kPasses; ++pass) {
    // Called directly, past the kill counter, so one living enemy can serve for thousands of
    // drops.
    enemy.SpawnReward();
    const std::vector<TestCoin*> dropped = Coins();
    ASSERT_GE(dropped.size(), 1u);
    ASSERT_LE(dropped.size(), 3u);
    for (std::size_t n = 1; n <= dropped.size(); ++n) ++atLeast[n];
    for (const TestCoin* one : dropped) {
      ASSERT_EQ(one->inits, 1);
      EXPECT_EQ(one->origin, at);
      EXPECT_EQ(one->destination, formation);
      EXPECT_EQ(one->GetTransform().Position(), at);
    }
    ClearCoins();
    if (pass % 200 == 0) Frames(1);
  }
  EXPECT_EQ(atLeast[1], kPasses);
  // With 4, a second coin comes 2 times in 3, and a third 1 time in 3 once there is a second. Of
  // 3000 passes about 2000 reach two coins and 667 reach three. A single draw of 1 to 3 coins
  // would give the third a ratio of 1/2, so this check tells the two apart.
  EXPECT_NEAR(atLeast[2] / static_cast<double>(kPasses), 2.0 / 3.0, 0.03);
  EXPECT_NEAR(atLeast[3] / static_cast<double>(atLeast[2]), 1.0 / 3.0, 0.04);

  // Below 2 the range is empty: one collectable every time.
  for (int particles : {0, 1, 2}) {
    settings->ParticlesOnReward = particles;
    for (int pass = 0; pass < 50; ++pass) {
      enemy.SpawnReward();
      ASSERT_EQ(Coins().size(), 1u) << particles;
      ClearCoins();
    }
    Frames(1);
  }
}

TEST_F(Enemies, ARewardTemplateWithoutACollectableIsAnErrorAndDropsNothing) {
  BuildSquad(1);
  settings->EnemiesToKillForCoin = 1;
  // The template loads but carries just a relay, so the fault shows up when the reward is dropped.
  settings->RewardTemplate = MemoryTemplate<Quarn::Utilities::TriggerEnterRelay>("plain");
  EnemyComponent& enemy = AddEnemy("Enemy", {0, 0, 20});
  Engine::Log::Capture capture;
  enemy.GetHit(10);
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"GameplaySettings: RewardTemplate: 'templates/test/plain.json': "
                                                       "expected a Collectable on its object, found none"});
  // A broken reward doesn't stop the death itself.
  EXPECT_TRUE(enemy.IsDead());
  // No template at all has its own message, which names the enemy because there is no path to
  // name.
  settings->RewardTemplate = {};
  // Without this the first error would still be in the list compared below.
  capture.Clear();
  AddEnemy("Enemy 2", {0, 0, 20}).GetHit(10);
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"GameplaySettings: RewardTemplate: expected a collectable "
                                                       "template, found none; 'Enemy 2' drops no reward"});
}

TEST_F(Enemies, WinningKillsEveryLivingEnemyOnce) {
  BuildSquad(1);
  std::vector<EnemyComponent*> enemies;
  // Sized up front, as the handlers hold a reference to it. Each takes its own copy of `i`, which
  // changes as the loop goes on.
  std::vector<int> died(4, 0);
  for (int i = 0; i < 4; ++i) {
    enemies.push_back(&AddEnemy("Enemy " + std::to_string(i), {static_cast<float>(i * 2), 0, 20}));
    enemies.back()->Died.Subscribe([&died, i](EnemyComponent&) { ++died[static_cast<std::size_t>(i)]; });
  }
  Frames(2);
  // Its death is counted here, and the win must neither raise Died for it again nor count it
  // twice.
  enemies[3]->GetHit(10); // already dead before the win
  Run();
  Frames(1);
  Win();
  EXPECT_EQ(died, (std::vector<int>{1, 1, 1, 1}));
  for (EnemyComponent* enemy : enemies) {
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_EQ(enemy->clipPlayer.Get()->CurrentClipName(), "Death");
  }
  // One kill by hand and three by the win.
  EXPECT_EQ(settings->killedEnemmies, 4);
  // 200 frames are about 3.3 s, past the removal 3 s after death.
  Frames(200);
  EXPECT_EQ(CountLive<EnemyComponent>(), 0);
}

TEST_F(Enemies, SetHealthScalesTheMaximumCutToAWholeNumberAndRefills) {
  BuildSquad(1);
  struct Case {
    float multiplier;
    float points;
  };
  // The base is 10 points: 1.55 gives 15.5, cut to 15, and 0.19 gives 1.9, cut to 1. Nothing is
  // rounded up.
  for (const Case c : {Case{1.5f, 15}, Case{1.55f, 15}, Case{2, 20}, Case{0.19f, 1}}) {
    SCOPED_TRACE(c.multiplier);
    EnemyComponent& enemy = AddEnemy("Enemy", {0, 0, 20});
    // Leaves 6 points, so that a full bar afterwards proves the refill.
    enemy.GetHit(4);
    enemy.SetHealth(c.multiplier);
    EXPECT_FLOAT_EQ(enemy.health.Get()->MaxPoints(), c.points);
    EXPECT_FLOAT_EQ(enemy.health.Get()->CurrentPoints(), c.points);
    EXPECT_FLOAT_EQ(enemy.canvas.Get()->HealthBar.Get()->slider.maxValue, c.points);
    Engine::Destroy(enemy.GetGameObject());
    Frames(1);
  }
  // A product below 1 is the Health's error, and nothing changes.
  EnemyComponent& enemy = AddEnemy("Enemy", {0, 0, 20});
  try {
    // 10 * 0.05 = 0.5 is cut to 0, which is refused with an exception, and the old maximum stays.
    enemy.SetHealth(0.05f);
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Max points should be positive!");
  }
  EXPECT_FLOAT_EQ(enemy.health.Get()->MaxPoints(), 10);
}

TEST_F(Enemies, GetHitHurtsItsOwnHealthAsItsOwnAttackerAndDespawnGivesNothing) {
  BuildSquad(1);
  // A counted death would drop a coin at this setting, so finding none below shows that the
  // despawn wasn't counted as a kill.
  settings->EnemiesToKillForCoin = 1;
  EnemyComponent& enemy = AddEnemy("Enemy", {0, 0, 20});
  enemy.GetHit(3);
  EXPECT_FLOAT_EQ(enemy.health.Get()->CurrentPoints(), 7);
  EXPECT_EQ(enemy.health.Get()->LastAttacker(), &enemy.GetGameObject());
  int died = 0;
  enemy.Died.Subscribe([&](EnemyComponent&) { ++died; });
  const Engine::Ref<Engine::GameObject> object(&enemy.GetGameObject());
  // Marks the enemy dead and removes it within a frame, skipping Died, the kill count and the
  // reward.
  enemy.DespawnEnemy();
  EXPECT_TRUE(enemy.IsDead());
  Frames(1);
  EXPECT_EQ(object.Get(), nullptr);
  EXPECT_EQ(died, 0);
  EXPECT_EQ(settings->killedEnemmies, 0);
  EXPECT_TRUE(Coins().empty());
}

TEST_F(Enemies, TheLookFollowsTheStickFigureSwitch) {
  BuildSquad(1);
  for (const bool stickFigure : {true, false}) {
    SCOPED_TRACE(stickFigure);
    // Set before the enemy is built, because the look is chosen as it wakes.
    UseStickmans(stickFigure);
    EnemyComponent& enemy = AddEnemy("Enemy", {0, 0, 5});
    EXPECT_EQ(enemy.stickman.Get()->ActiveSelf(), stickFigure);
    EXPECT_EQ(enemy.capsule.Get()->ActiveSelf(), !stickFigure);
    // The clip player sits in the stick figure: the capsule look plays no clips.
    EXPECT_EQ(enemy.clipPlayer.Get() != nullptr, stickFigure);
    Frames(3);
    // The capsule look has no clip player, yet it must still find targets and die.
    EXPECT_EQ(enemy.currentTarget.Get(), &Member(0));
    enemy.GetHit(10);
    EXPECT_TRUE(enemy.IsDead());
    Engine::Destroy(enemy.GetGameObject());
    Frames(1);
  }
}

TEST_F(Enemies, AMissingPartIsOneLineNamingTheFieldAndTheLevelGoesOn) {
  BuildSquad(1);
  // `parts` says what is left out, `moves` whether the enemy can still chase without it, and
  // `line` is the one error expected.
  struct Case {
    EnemyParts parts;
    bool moves;
    std::string line;
  };
  // Health, agent and collider are each needed to act, so without one the enemy stands still.
  // Missing clips cost just its looks.
  const Case cases[] = {
      {{.health = false},
       false,
       "EnemyComponent on 'Broken': health: expected a Health on the object, found none; the enemy stands still"},
      {{.agent = false},
       false,
       "EnemyComponent on 'Broken': navMesh: expected a NavMeshAgent on the object, found none; the enemy stands "
       "still"},
      {{.collider = false},
       false,
       "EnemyComponent on 'Broken': collider: expected a CapsuleCollider on the object, found none; the enemy "
       "stands still"},
      {{.animations = false},
       true,
       "EnemyComponent on 'Broken': animations: expected an animation set (UnarmedIdle, UnarmedRun, Death), found "
       "none; the enemy plays no clips"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Engine::Log::Capture capture;
    EnemyComponent& broken = AddEnemy("Broken", {-3, 0, 5}, c.parts);
    // A complete enemy beside the broken one, about 5.8 units from the origin and so in range,
    // shows that the fault stays with its owner.
    EnemyComponent& sound = AddEnemy("Sound", {3, 0, 5});
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{c.line});
    EXPECT_EQ(broken.IsUsable(), c.moves);
    const glm::vec3 brokenFrom = broken.GetTransform().Position();
    const glm::vec3 soundFrom = sound.GetTransform().Position();
    Frames(20);
    EXPECT_EQ(glm::distance(broken.GetTransform().Position(), brokenFrom) > 0.5f, c.moves);
    EXPECT_GT(glm::distance(sound.GetTransform().Position(), soundFrom), 0.5f);
    // Dying works without the part too.
    broken.Die();
    sound.GetHit(10);
    // The broken enemy is killed through Die() because it may have no Health for a hit to hurt.
    EXPECT_TRUE(broken.IsDead());
    Frames(1);
    // The same single line as before: neither the frames in between nor the death adds another.
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{c.line});
    Engine::Destroy(broken.GetGameObject());
    Engine::Destroy(sound.GetGameObject());
    Frames(1);
  }
}

// A level held by the start menu (a pause) or by a finish: no enemy looks for a target, steps or
// hits; it stands in its idle clip. The menu's continue lets it chase.
class EnemiesHeld : public Enemies, public ::testing::WithParamInterface<const char*> {};

TEST_P(EnemiesHeld, NeitherChasesNorHitsAndStandsIdleUntilTheLevelRuns) {
  BuildSquad(1);
  SquadMember& member = Member(0);
  const std::string held = GetParam();
  // Pushed before the enemy exists, so it never has a running frame in which to pick a target.
  if (held == "PauseState") machine->Push(std::make_shared<Quarn::Core::PauseState>());
  if (held == "LoseState") machine->Push(std::make_shared<Quarn::Core::LoseState>());
  EnemyComponent& enemy = AddEnemy("Enemy", {0, 0, 2});
  enemy.SetSpeed(0.3f);
  // At 3 units a second it would cover the 2 units in under a second, so 3 s would leave ample
  // time for hits if it weren't held.
  Frames(180);
  EXPECT_EQ(enemy.currentTarget.Get(), nullptr);
  EXPECT_NEAR(enemy.GetTransform().Position().z, 2.0f, 1e-3f);
  EXPECT_EQ(enemy.clipPlayer.Get()->CurrentClipName(), "UnarmedIdle");
  EXPECT_FLOAT_EQ(member.health.Get()->CurrentPoints(), 100);
  if (held == "LoseState") return; // nothing follows a loss but leaving
  Run();
  Frames(60);
  EXPECT_EQ(enemy.currentTarget.Get(), &member);
  EXPECT_LT(enemy.GetTransform().Position().z, 1.5f);
  EXPECT_EQ(enemy.clipPlayer.Get()->CurrentClipName(), "UnarmedRun");
}

// Names each case after its state instead of a number, so a failure says which one broke.
INSTANTIATE_TEST_SUITE_P(States, EnemiesHeld, ::testing::Values("PauseState", "LoseState"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(Enemies, APauseMidChaseStopsItInItsIdleClipAndTheRunPicksUpAgain) {
  BuildSquad(1);
  SquadMember& member = Member(0);
  Run();
  EnemyComponent& enemy = AddEnemy("Enemy", {0, 0, 6});
  enemy.SetSpeed(0.3f);
  Frames(10);
  ASSERT_EQ(enemy.currentTarget.Get(), &member);
  machine->Push(std::make_shared<Quarn::Core::PauseState>());
  // One frame for the pause to take hold; the resting position is read after it.
  Frames(1);
  const glm::vec3 at = enemy.GetTransform().Position();
  // 4 s at 3 units a second is 12 units, twice the distance it started from.
  Frames(240); // long enough to have reached and hit the member
  EXPECT_NEAR(glm::distance(enemy.GetTransform().Position(), at), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(member.health.Get()->CurrentPoints(), 100);
  EXPECT_EQ(enemy.clipPlayer.Get()->CurrentClipName(), "UnarmedIdle");
  // Goes on top of the pause, and the same enemy takes up its chase from where it stood.
  machine->Push(std::make_shared<Quarn::Core::RunningState>());
  Frames(2);
  EXPECT_EQ(enemy.clipPlayer.Get()->CurrentClipName(), "UnarmedRun");
  EXPECT_LT(enemy.GetTransform().Position().z, at.z);
}

} // namespace
