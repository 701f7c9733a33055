// Bomb enemies: path following towards the formation and the despawn distance, the explosion
// (its order, what it hurts, its effect from the pool), the power-up and money of a bomb's death,
// chains of bombs, and bombs at a win.

#include "EnemyScene.h"

#include "persistence/GameProgressionDatabase.h"
#include "pools/PoolMember.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>

using namespace EnemyTest;

namespace {

// Adds to the enemy scene what a bomb needs beyond an ordinary enemy: an explosion effect drawn
// from a pool, and a power-up template to drop. The tests keep two ends apart: a bomb that
// explodes at its target pays nothing, while a killed one drops, pays and then explodes too.
class Bombs : public EnemyScene {
protected:
  Bombs() {
    settings->enemyDespawnDistance = 14;
    auto explosion = std::make_shared<Quarn::PoolType>();
    explosion->poolName = "Explosion pool";
    explosion->objectTemplate = MemoryTemplate<Quarn::PoolMember>("explosion");
    // One member is fewer than some tests use: two bombs going off together must still show two
    // explosions, so the pool has to supply more than its size.
    explosion->size = 1;
    settings->explosionVFX = Quarn::PoolTypeRef("assets/test/explosion.pool.json", explosion);
    hub = &scene.CreateObject("Pools").AddComponent<Quarn::PoolHub>();
    powerUp = MemoryTemplate<TestPowerUp>("xp_point");
  }

  // The numbers are chosen to be told apart in the checks: a blast takes a member from 100 to 96
  // points, and a paid death adds 5 to the money.
  BombEnemy& AddBomb(const std::string& name, glm::vec3 position, float blastRadius = 2.5f) {
    BombEnemy& bomb = AddEnemy<BombEnemy>(name, position, {}, blastRadius);
    bomb.powerUpTemplate = powerUp;
    bomb.deathReward = 5;
    bomb.damage = 4;
    return bomb;
  }

  // Counts the pool members found in the scene by the name their template gave them, so renaming
  // the "explosion" template would make this return zero.
  int Explosions() const {
    int shown = 0;
    for (const Quarn::PoolMember* member : scene.FindAll<Quarn::PoolMember>())
      if (member->Name() == "explosion") ++shown;
    return shown;
  }
  std::int64_t Money() { return Quarn::Core::CommonGameplayFacade::_db()->Money.Value(); }

  Quarn::PoolHub* hub = nullptr;
  Engine::AssetRef<Engine::ObjectTemplate> powerUp;
};

TEST_F(Bombs, FollowsTheFormationAndVanishesPastTheDespawnDistanceWithoutDied) {
  BuildSquad(1);
  struct Case {
    float distance;
    bool stays;
  };
  // The two distances lie half a unit either side of the despawn distance of 14 set in the
  // fixture.
  for (const Case c : {Case{13.5f, true}, Case{14.5f, false}}) {
    SCOPED_TRACE(c.distance);
    BombEnemy& bomb = AddBomb("Bomb", {0, 0, c.distance});
    bomb.SetSpeed(0.1f);
    int died = 0;
    bomb.Died.Subscribe([&](EnemyComponent&) { ++died; });
    // In the second case the bomb is destroyed while the frames run, so its plain reference must
    // not be used afterwards. This Ref reads as null once the object is gone.
    const Engine::Ref<Engine::GameObject> object(&bomb.GetGameObject());
    const std::int64_t money = Money();
    Frames(8); // two re-planning frames
    EXPECT_EQ(object.Get() != nullptr, c.stays);
    EXPECT_EQ(died, 0);
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(CountLive<TestPowerUp>(), 0);
    if (c.stays) {
      ASSERT_TRUE(bomb.navMesh.Get()->HasPath());
      EXPECT_NEAR(bomb.navMesh.Get()->Destination()->z, 0.0f, 0.3f);
      Frames(60);
      EXPECT_LT(bomb.GetTransform().Position().z, c.distance - 0.5f);
      // The bomb that stayed is removed so the next case starts without it.
      Engine::Destroy(bomb.GetGameObject());
      Frames(1);
    }
  }
}

TEST_F(Bombs, WithATargetItExplodesNextFrameHurtingWhatItsOverlapTouches) {
  BuildSquad(2);
  GiveBody(Member(0));
  GiveBody(Member(1));
  // With a blast radius of 2.5 the bomb at z 1.5 reaches to about z 4. Near, 1.5 away, is hit and
  // drops from 10 to 6; Far, 5.5 away, keeps its 10.
  BombEnemy& bomb = AddBomb("Bomb", {0, 0, 1.5f});
  EnemyComponent& near = AddEnemy("Near", {0, 0, 3});
  EnemyComponent& far = AddEnemy("Far", {0, 0, 7});
  // Standing still keeps the distances the blast is measured by. The casts give the list a single
  // pointer type.
  for (EnemyComponent* still : {static_cast<EnemyComponent*>(&bomb), &near, &far}) still->SetSpeed(0);
  Frames(2);
  // Read now because the bomb no longer exists when the effect's position is compared.
  const glm::vec3 at = bomb.GetTransform().Position();
  const Engine::Ref<Engine::GameObject> object(&bomb.GetGameObject());
  Quarn::Gameplay::Health& first = *Member(0).health.Get();
  Quarn::Gameplay::Health& second = *Member(1).health.Get();
  int died = 0;
  // Runs in the middle of the explosion, which is the only moment its order can be seen: the bomb
  // is already marked dead and the pulse played, but no health is lost and no effect shown.
  bomb.Died.Subscribe([&](EnemyComponent& exploding) {
    ++died;
    // Dead and out of the way before anything is hurt.
    EXPECT_TRUE(exploding.isDead);
    EXPECT_FALSE(exploding.collider.Get()->IsEnabled());
    EXPECT_FALSE(exploding.navMesh.Get()->IsEnabled());
    EXPECT_FLOAT_EQ(first.CurrentPoints(), 100);
    EXPECT_EQ(Explosions(), 0);
    ASSERT_FALSE(Pulses().empty());
    EXPECT_EQ(Pulses().back().durationMs, 10);
  });
  const std::int64_t money = Money();
  // Setting the target only arms the bomb. The explosion comes with the next frame.
  bomb.SetTarget(&Member(0));
  Frames(1);
  EXPECT_EQ(died, 1);
  EXPECT_FLOAT_EQ(first.CurrentPoints(), 96);
  EXPECT_FLOAT_EQ(second.CurrentPoints(), 96);
  EXPECT_EQ(first.LastAttacker(), nullptr); // the bomb is gone with the frame
  EXPECT_FLOAT_EQ(near.health.Get()->CurrentPoints(), 6);
  EXPECT_FLOAT_EQ(far.health.Get()->CurrentPoints(), 10);
  EXPECT_EQ(object.Get(), nullptr);
  ASSERT_EQ(Explosions(), 1);
  EXPECT_EQ(scene.FindAll<Quarn::PoolMember>().front()->GetTransform().Position(), at);
  // Exploding is not dying: no power-up, no money, no kill counted.
  EXPECT_EQ(CountLive<TestPowerUp>(), 0);
  EXPECT_EQ(Money(), money);
  EXPECT_EQ(settings->killedEnemmies, 0);
}

TEST_F(Bombs, AKilledBombDropsItsPowerUpPaysAndExplodes) {
  BuildSquad(1);
  GiveBody(Member(0));
  // With a threshold of one, a single counted kill would be enough for a coin, so finding none
  // below shows that this death bypasses the counter.
  settings->EnemiesToKillForCoin = 1;
  settings->RewardTemplate = MemoryTemplate<TestCoin>("coin");
  BombEnemy& bomb = AddBomb("Bomb", {0, 0, 2});
  bomb.SetSpeed(0);
  Frames(2);
  const glm::vec3 at = bomb.GetTransform().Position();
  const glm::vec3 formation = squad->_formation.Get()->GetTransform().Position();
  int died = 0;
  bomb.Died.Subscribe([&](EnemyComponent&) { ++died; });
  const std::int64_t money = Money();
  // Ten points are all an enemy here has. The checks follow without a frame between, so drop,
  // payment and blast must happen within this call.
  bomb.GetHit(10);
  EXPECT_EQ(died, 1);
  ASSERT_EQ(CountLive<TestPowerUp>(), 1);
  const TestPowerUp& point = *scene.FindFirst<TestPowerUp>();
  EXPECT_EQ(point.inits, 1);
  EXPECT_EQ(point.origin, at);
  EXPECT_EQ(point.player, formation);
  EXPECT_EQ(point.GetTransform().Position(), at);
  EXPECT_EQ(Money(), money + 5);
  EXPECT_FLOAT_EQ(Member(0).health.Get()->CurrentPoints(), 96);
  // The base's kill counter and coins do not apply.
  EXPECT_EQ(settings->killedEnemmies, 0);
  EXPECT_EQ(CountLive<TestCoin>(), 0);
  EXPECT_EQ(Explosions(), 1);
}

TEST_F(Bombs, ABombInAnotherBombsBlastExplodesInTurnAndEachCountsOnce) {
  BuildSquad(1);
  GiveBody(Member(0));
  BombEnemy& first = AddBomb("First", {0, 0, 2});
  // Only 0.6 from the first, well inside its blast radius, and near enough to the member for its
  // own blast to reach as well.
  BombEnemy& second = AddBomb("Second", {0, 0, 2.6f});
  first.damage = 10; // kills the second
  for (BombEnemy* bomb : {&first, &second}) bomb->SetSpeed(0);
  Frames(2);
  int died = 0;
  for (BombEnemy* bomb : {&first, &second}) bomb->Died.Subscribe([&](EnemyComponent&) { ++died; });
  const std::int64_t money = Money();
  first.SetTarget(&Member(0));
  Frames(1);
  EXPECT_EQ(died, 2);
  EXPECT_EQ(Money(), money + 5); // the second was killed, the first exploded
  EXPECT_EQ(CountLive<TestPowerUp>(), 1);
  // Both blasts reach the member, 10 from the first and 4 from the second, which leaves 86.
  EXPECT_FLOAT_EQ(Member(0).health.Get()->CurrentPoints(), 100 - 10 - 4);
  EXPECT_EQ(Explosions(), 2);
  EXPECT_EQ(CountLive<BombEnemy>(), 0);
}

TEST_F(Bombs, WinningMakesBombsExplodeAndPayBesideTheDyingEnemies) {
  BuildSquad(1);
  // About 12.6 from the squad, so inside the despawn distance of 14. The enemy is 4 from either
  // bomb, beyond their radius of 2.5, so its death comes from the win and not from a blast.
  BombEnemy& one = AddBomb("Bomb 1", {-4, 0, 12});
  BombEnemy& two = AddBomb("Bomb 2", {4, 0, 12});
  EnemyComponent& enemy = AddEnemy("Enemy", {0, 0, 12});
  int died = 0;
  for (EnemyComponent* each : {static_cast<EnemyComponent*>(&one), static_cast<EnemyComponent*>(&two), &enemy}) {
    each->SetSpeed(0);
    each->Died.Subscribe([&](EnemyComponent&) { ++died; });
  }
  Frames(2);
  const std::int64_t money = Money();
  Run();
  Win();
  EXPECT_EQ(died, 3);
  // Five for each of the two bombs. The ordinary enemy adds nothing to the money here.
  EXPECT_EQ(Money(), money + 10);
  EXPECT_EQ(CountLive<TestPowerUp>(), 2);
  EXPECT_EQ(enemy.clipPlayer.Get()->CurrentClipName(), "Death");
  Frames(1);
  EXPECT_EQ(CountLive<BombEnemy>(), 0);
  EXPECT_EQ(Explosions(), 2);
}

TEST_F(Bombs, ABombWithoutAPowerUpTemplateSaysSoAndStillPaysAndExplodes) {
  BuildSquad(1);
  BombEnemy& bomb = AddBomb("Bomb", {0, 0, 5});
  // Clears the template AddBomb has just set, so the death finds nothing to drop.
  bomb.powerUpTemplate = {};
  Frames(1);
  const std::int64_t money = Money();
  Engine::Log::Capture capture;
  bomb.GetHit(10);
  // The whole list is compared, so the missing template must be reported once and with the
  // object's name, and the blast may log no error of its own.
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"BombEnemy on 'Bomb': powerUpTemplate: expected a template "
                                                       "with a power-up point, found none; no power-up drops"});
  EXPECT_EQ(Money(), money + 5);
  EXPECT_EQ(Explosions(), 1);
}

TEST_F(Bombs, AHeldLevelKeepsABombStillUnfusedAndInPlaceUntilItRuns) {
  BuildSquad(1);
  GiveBody(Member(0));
  Run();
  BombEnemy& bomb = AddBomb("Bomb", {0, 0, 6});
  bomb.SetSpeed(0.1f);
  Frames(8); // it has a path to the formation
  ASSERT_TRUE(bomb.navMesh.Get()->HasPath());
  machine->Push(std::make_shared<Quarn::Core::PauseState>()); // the start menu, a pause
  // The resting place is read two frames into the pause, so it is the held position that is
  // compared and not one from before the hold.
  Frames(2);
  const glm::vec3 at = bomb.GetTransform().Position();
  bomb.SetTarget(&Member(0)); // a room would fuse it at once
  const Engine::Ref<Engine::GameObject> object(&bomb.GetGameObject());
  // Two seconds of frames with a target set, where a running level would explode the bomb on the
  // next frame.
  Frames(120);
  ASSERT_NE(object.Get(), nullptr);
  EXPECT_LT(glm::distance(bomb.GetTransform().Position(), at), 0.05f);
  EXPECT_EQ(Explosions(), 0);
  EXPECT_FLOAT_EQ(Member(0).health.Get()->CurrentPoints(), 100);
  // The target given during the pause is not lost: the first frame after the level runs again sets
  // the bomb off.
  machine->Push(std::make_shared<Quarn::Core::RunningState>());
  Frames(1);
  EXPECT_EQ(object.Get(), nullptr);
  EXPECT_EQ(Explosions(), 1);
}

} // namespace
