// The light-bullet kinds: the rifle's rows, the double pistol's alternating muzzles, which shots
// sound, the laser going through a line of enemies, and bullets that return from their pool to
// another member hitting for that member only.

#include "WeaponScene.h"

#include "weapons/DoublePistolMember.h"
#include "weapons/LaserMember.h"
#include "weapons/LightBulletMember.h"
#include "weapons/MachineGunMember.h"
#include "weapons/RifleGunMember.h"

#include "pools/PoolMember.h"

#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

using namespace WeaponTest;

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST_F(WeaponScene, RifleFiresRowsOfFourThenWaitsItsReload) {
  BuildSquadOf({"rifle"});
  auto& rifle = Kind<RifleGunMember>(0);
  rifle.delayBetweenRows = 1.2f; // the kind's defaults
  rifle.shotsRow = 4;
  rifle.memberClass = Stats(2.0f, 1);
  Enemy({0, 0, 4}, 1e6f);
  Run();
  RunFor(12);
  // Each wait ends on the first frame at or after it: a gap is its wait, or one frame more.
  const std::vector<double> times = FiredTimes();
  const double gaps[] = {1.2, 1.2, 1.2, 2.0, 1.2, 1.2, 1.2, 2.0};
  ASSERT_EQ(times.size(), std::size(gaps) + 1);
  for (std::size_t i = 0; i < std::size(gaps); ++i) {
    EXPECT_GE(times[i + 1] - times[i], gaps[i] - 1e-6) << "after shot " << i;
    EXPECT_LE(times[i + 1] - times[i], gaps[i] + kFrame + 1e-6) << "after shot " << i;
  }
  EXPECT_EQ(rifle.shotsInRow, static_cast<int>(times.size()));
}

TEST_F(WeaponScene, ARowGoesOnAcrossTargets) {
  BuildSquadOf({"rifle"});
  auto& rifle = Kind<RifleGunMember>(0);
  rifle.delayBetweenRows = 0.2f;
  rifle.memberClass = Stats(3.0f, 1);
  EnemyComponent& first = Enemy({0, 0, 4}, 1e6f, "First");
  Run();
  ASSERT_TRUE(RunUntil([&] { return fired.size() == 2; }, 2));
  Engine::Destroy(first.GetGameObject());
  Enemy({-2, 0, 4}, 1e6f, "Second");
  ASSERT_TRUE(RunUntil([&] { return fired.size() == 5; }, 6));
  // Shots 3 and 4 end the row the first target began; the fifth waits the reload.
  EXPECT_LE(fired[3].time - fired[2].time, 0.2 + kFrame + 1e-6);
  EXPECT_GE(fired[4].time - fired[3].time, 3.0 - 1e-6);
}

TEST_F(WeaponScene, DoublePistolStartsFromItsSecondMuzzleAndAlternates) {
  BuildSquadOf({"double_pistol"});
  auto& pistols = Kind<DoublePistolMember>(0);
  pistols.memberClass = Stats(0.3f, 1);
  Enemy({0, 0, 4}, 1e6f);
  Run();
  ASSERT_TRUE(RunUntil([&] { return fired.size() == 4; }, 3));
  const glm::vec3 right = pistols.shootPoint.Get()->GetTransform().Position();
  const glm::vec3 left = pistols.secondPoint.Get()->GetTransform().Position();
  ASSERT_GT(glm::distance(right, left), 0.2f);
  std::vector<std::string> muzzles;
  for (const Fired& shot : fired)
    muzzles.push_back(glm::distance(shot.position, left) < glm::distance(shot.position, right) ? "second" : "shoot");
  EXPECT_EQ(muzzles, (std::vector<std::string>{"second", "shoot", "second", "shoot"}));
}

// Two shots a twentieth of a second apart, well inside minSoundDelay (0.5 s): the throttled kinds
// sound once, the laser at every shot.
struct SoundCase {
  const char* kind;
  int sounds;
};
class ShotSound : public WeaponScene, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ShotSound, TwoQuickShots) {
  BuildSquadOf({GetParam().kind});
  auto& member = Kind<LightBulletMember>(0);
  member.memberClass = Stats(0.05f, 1);
  if (auto* rifle = dynamic_cast<RifleGunMember*>(&member)) rifle->delayBetweenRows = 0.05f;
  Enemy({0, 0, 4}, 1e6f);
  Run();
  ASSERT_TRUE(RunUntil([&] { return fired.size() == 2; }, 1));
  EXPECT_LT(fired[1].time - fired[0].time, 0.1);
  EXPECT_EQ(Sounding(), GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShotSound,
                         ::testing::Values(SoundCase{"rifle", 1}, SoundCase{"machine_gun", 1},
                                           SoundCase{"double_pistol", 1}, SoundCase{"laser", 2}),
                         [](const auto& info) { return std::string(info.param.kind); });

// The counts of live pooled objects named `name` (effects come from pools under their template's name).
int LiveNamed(Engine::Scene& scene, const std::string& name) {
  int count = 0;
  for (Quarn::PoolMember* member : scene.FindAll<Quarn::PoolMember>())
    if (member->GetGameObject().Name() == name) ++count;
  return count;
}

TEST_F(WeaponScene, ALaserBoltGoesThroughALineOfEnemiesHittingEach) {
  BuildSquadOf({"laser"});
  auto& laser = Kind<LaserMember>(0);
  laser.memberClass = Stats(30, 10); // one shot
  std::vector<EnemyComponent*> line;
  for (float z : {2.0f, 3.5f, 5.0f}) line.push_back(&Enemy({0, 0, z}, 100, "Enemy at " + std::to_string(z)));
  Run();
  ASSERT_TRUE(RunUntil([&] { return Points(*line.back()) < 100; }, 2)) << "the bolt never reached the last enemy";
  ASSERT_EQ(fired.size(), 1u);
  for (EnemyComponent* enemy : line) EXPECT_FLOAT_EQ(Points(*enemy), 90) << enemy->Name();
  EXPECT_EQ(LiveNamed(scene, "Laser hit"), 3);
  EXPECT_TRUE(fired[0].object->ActiveSelf()) << "a bolt is not spent by its hits";
}

// A member's bullet that its pool hands to another member hits for that member only, and once.
TEST_F(WeaponScene, ABulletHitsOnceForTheMemberThatFiredItLast) {
  BuildSquadOf({"rifle", "rifle"});
  auto& first = Kind<RifleGunMember>(0);
  auto& second = Kind<RifleGunMember>(1);
  auto single = std::make_shared<Quarn::PoolType>();
  single->poolName = "One bullet";
  single->objectTemplate = Asset<Engine::ObjectTemplate>("templates/weapons/rifle_bullet.json");
  single->size = 1;
  const Quarn::PoolTypeRef one("one bullet", single);
  first.bulletTemplate = second.bulletTemplate = one;
  first.memberClass = Stats(0, 100);
  second.memberClass = Stats(0, 7);
  Engine::GameObject& wall = scene.CreateObject("Wall");
  wall.GetTransform().SetPosition({-4, 1, 0});
  wall.AddComponent<Engine::BoxCollider>().SetSize({0.5f, 3, 3});
  EnemyComponent& enemy = Enemy({1.5f, 0, 4}, 1000);
  Step();

  // The first member fires twice at the wall, then the second at the enemy, all with the one bullet.
  for (int shot = 0; shot < 2; ++shot) {
    first.Shoot(wall.GetTransform());
    Step();
    ASSERT_EQ(fired.size(), static_cast<std::size_t>(shot + 1));
    ASSERT_TRUE(RunUntil([&] { return !fired.back().object->ActiveSelf(); }, 2)) << "the wall stops the bullet";
  }
  second.Shoot(enemy.GetTransform());
  ASSERT_TRUE(RunUntil([&] { return Points(enemy) < 1000; }, 2));
  RunFor(0.5);
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired[2].object, fired[0].object) << "one bullet for every shot";
  EXPECT_FLOAT_EQ(Points(enemy), 993);
  EXPECT_EQ(enemy.health.Get()->CreditedTo(), &second.GetGameObject());
}

} // namespace
