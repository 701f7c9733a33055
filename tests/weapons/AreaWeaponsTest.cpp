// The kinds that reach more than one spot: the shotgun's spread, the flamethrower's fan of rays and
// the grenade launcher's explosions.

#include "WeaponScene.h"

#include "weapons/FlamethrowerMember.h"
#include "weapons/GrenadeLauncherMember.h"
#include "weapons/ShotgunMember.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DebugOverlay.h"

#include <glm/geometric.hpp>

#include <algorithm>

using namespace WeaponTest;

namespace {

// The enemy has a million points so that it outlives the whole run. Four seconds at a reload of
// 0.2 s allow about twenty shots of five pellets, twice the fifty asked for.
TEST_F(WeaponScene, ShotgunPelletsSpreadUpToHalfAUnitSidewaysPerUnitForward) {
  BuildSquadOf({"shotgun"});
  auto& shotgun = Kind<ShotgunMember>(0);
  shotgun.memberClass = Stats(0.2f, 1);
  Enemy({0, 0, 4}, 1e6f);
  Run();
  RunFor(4);
  ASSERT_GE(fired.size(), 50u);
  EXPECT_EQ(fired.size() % 5, 0u) << "five pellets a shot";
  float least = 1, most = -1;
  for (const Fired& pellet : fired) {
    const Projectile* projectile = pellet.object->GetComponent<Projectile>();
    ASSERT_NE(projectile, nullptr);
    // The pellet leaves the muzzle aimed at the enemy's body; the member faces it, so its right
    // direction is the world's x. What the spread adds lies along x, half a unit at most.
    const glm::vec3 aim = glm::normalize(glm::vec3(0, pellet.position.y, 4) - pellet.position);
    // The spread is added to the aim without normalizing the sum, so subtracting the aim gives
    // back exactly what was added. The checks below then ask that it lies within half a unit and
    // has next to nothing along y or z.
    const glm::vec3 offset = projectile->forwardDirection - aim;
    EXPECT_LE(std::abs(offset.x), 0.5f + 1e-3f);
    EXPECT_NEAR(glm::length(offset), std::abs(offset.x), 0.02f);
    least = std::min(least, offset.x);
    most = std::max(most, offset.x);
  }
  // least and most start at 1 and -1, outside the spread, so real draws replace them. Reaching
  // past 0.35 on both sides rules out a spread that is too narrow or leans one way.
  EXPECT_LT(least, -0.35f) << "the draws use the whole width";
  EXPECT_GT(most, 0.35f);
}

TEST_F(WeaponScene, ShotgunPelletsFlyAlongTheirSpreadDirection) {
  BuildSquadOf({"shotgun"});
  auto& shotgun = Kind<ShotgunMember>(0);
  // A reload of 30 s keeps the test to a single shot, so the five pellets all belong to it.
  shotgun.memberClass = Stats(30, 1);
  Enemy({0, 0, 5}, 1e6f);
  Run();
  ASSERT_TRUE(RunUntil([&] { return fired.size() == 5; }, 1));
  Steps(3);
  for (const Fired& pellet : fired) {
    const glm::vec3 d = pellet.object->GetComponent<Projectile>()->forwardDirection;
    const glm::vec3 flown = pellet.object->GetTransform().Position() - pellet.position;
    ASSERT_GT(glm::length(flown), 0.1f);
    // Comparing x / z checks the heading alone, whatever the pellet's speed and the length of its
    // direction. The check before it makes sure the pellet has moved far enough for the ratio to
    // mean something.
    EXPECT_NEAR(flown.x / flown.z, d.x / d.z, 0.02f);
  }
}

// Builds a squad of one flamethrower and lets a step pass. Most of these tests then call Shoot
// themselves, and only the last one lets the squad run on its own.
class Flamethrower : public WeaponScene {
protected:
  FlamethrowerMember& Build(float reload) {
    BuildSquadOf({"flamethrower"});
    auto& member = Kind<FlamethrowerMember>(0);
    member.memberClass = Stats(reload, 5);
    Step();
    return member;
  }
  static bool Burning(const FlamethrowerMember& member) {
    return member.flamesVFX.front().Get()->Emitter().IsPlaying();
  }
  // The sound is switched through its object, so an active object stands for the roar being on,
  // with or without audible output.
  static bool Roaring(const FlamethrowerMember& member) {
    return member.audioSource.Get()->GetGameObject().ActiveSelf();
  }
};

TEST_F(Flamethrower, TheFanRunsAcrossWorldXWhateverTheFacingAndIsDrawnWhileTheOverlayIsOn) {
  FlamethrowerMember& member = Build(1);
  // A quarter turn makes forward equal to world x, the axis the fan spreads along. The five
  // directions then fall on one line, from (1.3, 0, 0) to (0.5, 0, 0); offsets taken along the
  // member's own right would show up in z instead.
  member.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  const glm::vec3 forward = member.GetTransform().Forward();
  ASSERT_NEAR(forward.x, 1, 1e-5f);
  Engine::DebugOverlay::Current()->SetEnabled(true);
  Engine::GameObject& nobody = scene.CreateObject("Nobody");
  member.Shoot(nobody.GetTransform());
  ASSERT_EQ(member.drawRay.size(), 5u);
  // The offsets go down in steps of 0.2 and aren't centred: the fan reaches 0.3 to one side and
  // 0.5 to the other.
  const float across[] = {0.3f, 0.1f, -0.1f, -0.3f, -0.5f};
  for (std::size_t i = 0; i < 5; ++i) {
    const glm::vec3 expected = forward + across[i] * glm::vec3(1, 0, 0);
    EXPECT_NEAR(glm::distance(member.drawRay[i].direction, expected), 0, 1e-5f) << "ray " << i;
  }
  member.targetVector = member.GetTransform().Position() + forward * 10.0f; // keeps facing +x
  Step();
  std::vector<Engine::DebugLine> rays;
  // The overlay may hold lines from other code, so only those that start at the fan's origin are
  // counted.
  for (const Engine::DebugLine& line : Engine::DebugOverlay::Current()->AddedLines())
    if (glm::distance(line.from, member.drawRay.front().origin) < 1e-4f) rays.push_back(line);
  ASSERT_EQ(rays.size(), 5u);
  // The directions differ in length, from 0.5 to 1.3, but each drawn ray is exactly maxDistance
  // long.
  for (const Engine::DebugLine& line : rays) EXPECT_NEAR(glm::distance(line.from, line.to), member.maxDistance, 1e-4f);
}

// A shot takes 5 points from each enemy the fan meets, here one on either side of its middle. More
// than one of the five rays may touch the same enemy, so a result of 90 would mean it was burnt
// once per ray.
TEST_F(Flamethrower, BurnsEveryEnemyInItsFanOnceAShot) {
  FlamethrowerMember& member = Build(0.5f);
  // Two enemies across the fan, one behind the member and one beyond its reach.
  EnemyComponent& left = Enemy({-0.8f, 0, 2}, 100, "Left");
  EnemyComponent& right = Enemy({0.6f, 0, 2.5f}, 100, "Right");
  EnemyComponent& behind = Enemy({0, 0, -2}, 100, "Behind");
  EnemyComponent& far = Enemy({0, 0, 6}, 100, "Far");
  Step();
  member.Shoot(left.GetTransform());
  EXPECT_FLOAT_EQ(Points(left), 95);
  EXPECT_FLOAT_EQ(Points(right), 95) << "once, however many rays touch it";
  EXPECT_FLOAT_EQ(Points(behind), 100);
  EXPECT_FLOAT_EQ(Points(far), 100);
  // The list of enemies already hit lasts for one shot. Left filled, it would shield them from the
  // next one.
  EXPECT_TRUE(member.hitEnemies.empty());
  EXPECT_TRUE(Burning(member));
  EXPECT_TRUE(Roaring(member));
}

// A miss counts as a shot: an enemy stepping into the fan right after it is burnt only once the
// whole reload has passed.
TEST_F(Flamethrower, AMissStillWaitsTheFullReload) {
  FlamethrowerMember& member = Build(0.5f);
  Engine::GameObject& nobody = scene.CreateObject("Nobody");
  nobody.GetTransform().SetPosition({0, 0, 10});
  member.Shoot(nobody.GetTransform());
  const double missed = Engine::Time::Now();
  EXPECT_FALSE(Burning(member));
  EXPECT_FALSE(Roaring(member));
  EnemyComponent& enemy = Enemy({0, 0, 2}, 100);
  double burnt = -1;
  for (int i = 0; i < 60 && burnt < 0; ++i) {
    Step();
    // Shoot is called on every step and the member itself holds back until its reload is over. The
    // loop gives up after 60 steps, one second of play.
    member.Shoot(enemy.GetTransform());
    if (Points(enemy) < 100) burnt = Engine::Time::Now();
  }
  ASSERT_GE(burnt, 0) << "never burnt";
  // The burn may come no sooner than the reload of 0.5 s and at most one step of 1/60 s after it;
  // the tiny margin absorbs rounding in the clock.
  EXPECT_GE(burnt - missed, 0.5 - 1e-6);
  EXPECT_LE(burnt - missed, 0.5 + 1.0 / 60 + 1e-6);
}

TEST_F(Flamethrower, TheFlamesGoOutWhenTheShotsStop) {
  FlamethrowerMember& member = Build(0.2f);
  EnemyComponent& enemy = Enemy({0, 0, 2}, 1e6f);
  Run();
  ASSERT_TRUE(RunUntil([&] { return Points(enemy) < 1e6f; }, 1));
  RunFor(1);
  EXPECT_TRUE(Burning(member));
  EXPECT_TRUE(Roaring(member));
  Engine::Destroy(enemy.GetGameObject());
  // Half a second is longer than the reload of 0.2 s, so at least one shot has failed to come by
  // the time flames and sound are checked.
  RunFor(0.5);
  EXPECT_FALSE(Burning(member));
  EXPECT_FALSE(Roaring(member));
}

// Builds a squad of one grenade launcher with a reload of 30 s and a damage of 20, so one call of
// Shoot gives one grenade within a test. Blasts are counted by the name of their effect's object.
class Grenades : public WeaponScene {
protected:
  GrenadeLauncherMember& Build() {
    BuildSquadOf({"grenade_launcher"});
    auto& member = Kind<GrenadeLauncherMember>(0);
    member.memberClass = Stats(30, 20); // one shot
    Step();
    return member;
  }
  int Explosions() {
    int count = 0;
    for (Engine::ParticleSystem* effect : scene.FindAll<Engine::ParticleSystem>())
      if (effect->GetGameObject().Name() == "Grenade explosion") ++count;
    return count;
  }
};

TEST_F(Grenades, TheFirstEnemyTouchedSetsOffABlastThatHurtsEveryEnemyInItsRadius) {
  GrenadeLauncherMember& member = Build();
  member.explosionRadius = 2;
  EnemyComponent& hit = Enemy({0, 0, 4}, 100, "Hit");
  EnemyComponent& near = Enemy({1.2f, 0, 4.5f}, 100, "Near");
  EnemyComponent& far = Enemy({3.5f, 0, 4}, 100, "Far");
  member.Shoot(hit.GetTransform());
  Step();
  ASSERT_EQ(fired.size(), 1u);
  // The reference turns empty once the grenade is destroyed, which a plain pointer could not tell.
  const Engine::Ref<Engine::GameObject> grenade(fired[0].object);
  ASSERT_TRUE(RunUntil([&] { return !grenade.Get(); }, 2)) << "gone at its first touch";
  EXPECT_FLOAT_EQ(Points(hit), 80);
  EXPECT_FLOAT_EQ(Points(near), 80);
  EXPECT_FLOAT_EQ(Points(far), 100);
  EXPECT_EQ(Explosions(), 1);
  EXPECT_EQ(Sounding(), 1) << "the explosion";
  // The two waits bracket the 3 s: after 2.9 s the effect must still be there, after 3.1 s it must
  // be gone.
  RunFor(2.9);
  EXPECT_EQ(Explosions(), 1);
  RunFor(0.2);
  EXPECT_EQ(Explosions(), 0) << "the blast is cleared 3 s after it";
}

// Enemies standing together are touched in the same physics step: one blast all the same.
TEST_F(Grenades, OneGrenadeOneBlast) {
  GrenadeLauncherMember& member = Build();
  EnemyComponent& first = Enemy({-0.1f, 0, 4}, 100, "First");
  EnemyComponent& second = Enemy({0.1f, 0, 4}, 100, "Second");
  member.Shoot(first.GetTransform());
  // One second is well under the effect's 3 s, so a second blast would still be counted. It would
  // also leave the enemies at 60 points instead of 80.
  RunFor(1);
  EXPECT_EQ(Explosions(), 1);
  EXPECT_EQ(Sounding(), 1);
  EXPECT_FLOAT_EQ(Points(first), 80);
  EXPECT_FLOAT_EQ(Points(second), 80);
}

TEST_F(Grenades, AGrenadeThatTouchesAWallFirstIsLostWithoutABlast) {
  GrenadeLauncherMember& member = Build();
  EnemyComponent& enemy = Enemy({0, 0, 5}, 100);
  // The wall stands at z = 2.5, halfway to the enemy and across the line of flight, so the grenade
  // meets it first.
  Engine::GameObject& wall = scene.CreateObject("Wall");
  wall.SetLayer(Engine::Layers::IndexOf("Obstacle"));
  wall.GetTransform().SetPosition({0, 1, 2.5f});
  wall.AddComponent<Engine::BoxCollider>().SetSize({3, 2, 0.3f});
  Step();
  member.Shoot(enemy.GetTransform());
  Step();
  ASSERT_EQ(fired.size(), 1u);
  const Engine::Ref<Engine::GameObject> grenade(fired[0].object);
  ASSERT_TRUE(RunUntil([&] { return !grenade.Get(); }, 2));
  // Another second after the grenade has gone, so that a late blast would still show in the
  // points, the effects or the sounds.
  RunFor(1);
  EXPECT_FLOAT_EQ(Points(enemy), 100);
  EXPECT_EQ(Explosions(), 0);
  EXPECT_EQ(Sounding(), 0);
}

} // namespace
