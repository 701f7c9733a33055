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

class ShippedKind : public WeaponScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedKind, JoinsTheSquadAndHurtsAnEnemyInRange) {
  Engine::Log::Capture capture;
  BuildSquadOf({GetParam()});
  EnemyComponent& enemy = Enemy({0, 0, 3});
  Run();
  ASSERT_TRUE(RunUntil([&] { return Points(enemy) < 1000; }, 5)) << GetParam() << " never hurt the enemy";
  EXPECT_EQ(squad->MemberCount(), 1);
  EXPECT_EQ(MemberErrors(capture), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShippedKind,
                         ::testing::Values("crossbow", "double_pistol", "rifle", "machine_gun", "laser", "shotgun",
                                           "flamethrower", "grenade_launcher"));

} // namespace
