// The shipped member templates: each kind loads without a complaint, joins the squad and, once the
// level runs, hurts an enemy standing in its range.

#include "WeaponScene.h"

#include "weapons/DoublePistolMember.h"
#include "weapons/FlamethrowerMember.h"
#include "weapons/GrenadeLauncherMember.h"
#include "weapons/LaserMember.h"
#include "weapons/MachineGunMember.h"
#include "weapons/PistolMember.h"
#include "weapons/RifleGunMember.h"
#include "weapons/ShotgunMember.h"

using namespace WeaponTest;

namespace {

struct KindCase {
  const char* kind;
  const char* runClip; // the run clip the member's Init leaves for the squad to play
};

class ShippedKind : public WeaponScene, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ShippedKind, JoinsTheSquadRunsItsOwnWayAndHurtsAnEnemyInRange) {
  Engine::Log::Capture capture;
  BuildSquadOf({GetParam().kind});
  EnemyComponent& enemy = Enemy({0, 0, 3});
  EXPECT_EQ(Kind<SquadMember>(0).runForward.Path(), std::string("animations/") + GetParam().runClip + ".json");
  Run();
  ASSERT_TRUE(RunUntil([&] { return Points(enemy) < 1000; }, 5)) << "never hurt the enemy";
  EXPECT_EQ(squad->MemberCount(), 1);
  EXPECT_EQ(MemberErrors(capture), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShippedKind,
                         ::testing::Values(KindCase{"crossbow", "RunWithDouble"},
                                           KindCase{"double_pistol", "RunWithDouble"},
                                           KindCase{"rifle", "RunWithRifle"}, KindCase{"machine_gun", "RunWithRifle"},
                                           KindCase{"laser", "RunForward"}, KindCase{"shotgun", "RunWithRifle"},
                                           KindCase{"flamethrower", "RunWithRifle"},
                                           KindCase{"grenade_launcher", "RunWithRifle"}),
                         [](const auto& info) { return std::string(info.param.kind); });

} // namespace
