// A kind without the pool type, template or stats a shot needs: one error line naming the member
// and the field however long the fight goes on, no shot, nothing broken, and the rest of the squad
// fights on.

#include "WeaponScene.h"

#include "weapons/DoublePistolMember.h"
#include "weapons/FlamethrowerMember.h"
#include "weapons/GrenadeLauncherMember.h"
#include "weapons/LaserMember.h"
#include "weapons/MachineGunMember.h"
#include "weapons/PistolMember.h"
#include "weapons/RifleGunMember.h"
#include "weapons/ShotgunMember.h"

#include <functional>

using namespace WeaponTest;

namespace {

// One row of the table below: a shipped kind, the step that takes something from its member, and
// the exact error lines that must follow.
struct MissingCase {
  // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
  // only letters, digits or underscores.
  const char* name;
  const char* kind;
  // Takes the part away (the member is member 0; the scene's settings are at hand).
  std::function<void(WeaponScene&, SquadMember&, Quarn::Core::GameplaySettings&)> breakIt;
  // Whole lines in the order logged. They are compared for equality, so a repeated, additional or
  // reordered line fails the case.
  std::vector<std::string> errors;
};

// The table's lambdas stand outside the class and cannot call the fixture's protected Asset and
// Pool. These using-declarations make both public, and the lambdas reach them by casting the scene
// they are given to MissingPart.
class MissingPart : public WeaponScene, public ::testing::WithParamInterface<MissingCase> {
public:
  using WeaponScene::Asset;
  using WeaponScene::Pool;
};

// Member 0 is the broken kind and member 1 a working rifle, so a shot or a wound seen here must
// come from the rifle.
TEST_P(MissingPart, OneErrorNoShotAndTheOthersFightOn) {
  // Opened before the squad is built, so complaints made while loading count as well.
  Engine::Log::Capture capture;
  BuildSquadOf({GetParam().kind, "rifle"});
  // The part goes after the squad is built but before the level runs. The settings are shared by
  // both members, so a row may clear only a field the rifle does not need, such as laserMuzzleVFX.
  GetParam().breakIt(*this, Kind<SquadMember>(0), *settings);
  EnemyComponent& enemy = Enemy({0, 0, 3}, 1e6f);
  Run();
  // Three seconds are 180 frames: a member that complained at each frame or each attempted shot
  // would log far more than the expected lines.
  RunFor(3);
  EXPECT_EQ(MemberErrors(capture), GetParam().errors);
  for (const Fired& shot : fired) EXPECT_EQ(shot.kind, "Rifle bullet") << "only the working member fires";
  // The loop above also passes when nothing was fired, so this check is needed beside it.
  EXPECT_FALSE(fired.empty()) << "the working member fires";
  EXPECT_LT(Points(enemy), 1e6f);
  EXPECT_EQ(squad->MemberCount(), 2);
}

const std::string kNoShot = "; the member does not fire";

// The prefix of an expected line is the member's class, not the kind's name: the crossbow row
// expects PistolMember.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MissingPart,
    ::testing::Values(
        MissingCase{"RifleBullet",
                    "machine_gun",
                    [](WeaponScene&, SquadMember& m, auto&) { dynamic_cast<MachineGunMember&>(m).bulletTemplate = {}; },
                    {"MachineGunMember on 'Member 0': bulletTemplate: expected a pool type whose template has a "
                     "ProjectileComponent, found none" +
                     kNoShot}},
        MissingCase{"BulletWithoutItsComponent",
                    "double_pistol",
                    [](WeaponScene& s, SquadMember& m, auto&) {
                      // Here a pool type is present but its template lacks the component, so the
                      // message gives the path instead of "none". The cast to MissingPart holds
                      // because the test passes itself as the scene.
                      dynamic_cast<DoublePistolMember&>(m).bulletTemplate =
                          static_cast<MissingPart&>(s).Pool("assets/weapons/muzzle_flash.pool.json");
                    },
                    {"DoublePistolMember on 'Member 0': bulletTemplate: expected a pool type whose template has a "
                     "ProjectileComponent, found 'assets/weapons/muzzle_flash.pool.json' without one" +
                     kNoShot}},
        MissingCase{"MuzzleFlash",
                    "laser",
                    [](WeaponScene&, SquadMember&, auto& settings) { settings.laserMuzzleVFX = {}; },
                    {"LaserMember on 'Member 0': GameplaySettings.laserMuzzleVFX: expected a pool type with a "
                     "template, found none" +
                     kNoShot}},
        MissingCase{
            "Stats",
            "flamethrower",
            [](WeaponScene&, SquadMember& m, auto&) { m.memberClass = {}; },
            {"FlamethrowerMember on 'Member 0': memberClass: expected a MemberClass asset, found none" + kNoShot}},
        MissingCase{"Pellets",
                    "shotgun",
                    [](WeaponScene&, SquadMember& m, auto&) { m.defaultProjectile = {}; },
                    {"ShotgunMember on 'Member 0': defaultProjectile: expected a pool type whose template has a "
                     "Projectile, found none" +
                     kNoShot}},
        MissingCase{"GrenadeAndBlast",
                    "grenade_launcher",
                    [](WeaponScene&, SquadMember& m, auto&) {
                      // Two parts are taken at once: the member must report both, grenadeTemplate
                      // first, rather than stop at the first one missing.
                      auto& launcher = dynamic_cast<GrenadeLauncherMember&>(m);
                      launcher.grenadeTemplate = {};
                      launcher.explosionVFX = {};
                    },
                    {"GrenadeLauncherMember on 'Member 0': grenadeTemplate: expected a template with a "
                     "ProjectileComponent on its root, found none" +
                         kNoShot,
                     "GrenadeLauncherMember on 'Member 0': explosionVFX: expected a template, found none" + kNoShot}},
        MissingCase{"GrenadeWithoutItsComponent",
                    "grenade_launcher",
                    [](WeaponScene& s, SquadMember& m, auto&) {
                      dynamic_cast<GrenadeLauncherMember&>(m).grenadeTemplate =
                          static_cast<MissingPart&>(s).Asset<Engine::ObjectTemplate>(
                              "templates/weapons/explosion.json");
                    },
                    {"GrenadeLauncherMember on 'Member 0': grenadeTemplate: expected a template with a "
                     "ProjectileComponent on its root, found 'templates/weapons/explosion.json' without one" +
                     kNoShot}},
        MissingCase{"CrossbowFallBack",
                    "crossbow",
                    [](WeaponScene&, SquadMember& m, auto&) { m.defaultProjectile = {}; },
                    {"PistolMember on 'Member 0': defaultProjectile: expected a pool type whose template has a "
                     "Projectile, found none" +
                     kNoShot}},
        MissingCase{"SecondMuzzle",
                    "double_pistol",
                    [](WeaponScene&, SquadMember& m, auto&) { dynamic_cast<DoublePistolMember&>(m).secondPoint = {}; },
                    {"DoublePistolMember on 'Member 0': secondPoint: expected the second muzzle (an object of the "
                     "member), found none" +
                     kNoShot}}),
    [](const auto& info) { return std::string(info.param.name); });

// The muzzle flash comes from the settings every bullet kind shares: each member names it once.
TEST_F(WeaponScene, AMissingMuzzleFlashStopsEveryKindThatShowsOne) {
  Engine::Log::Capture capture;
  // Cleared before the members are built, unlike in the table, where the part is taken from a
  // squad already made.
  settings->bulletMuzzleFlash = {};
  BuildSquadOf({"rifle", "grenade_launcher", "laser"});
  // Members stand at x = 0, 1.5 and 3, so the enemy is straight ahead of the middle one and about
  // 3.35 from the outer two.
  EnemyComponent& enemy = Enemy({1.5f, 0, 3}, 1e6f);
  Run();
  RunFor(2);
  const std::string expected =
      ": GameplaySettings.bulletMuzzleFlash: expected a pool type with a template, found none" + kNoShot;
  // One line from each bullet kind, in squad order; Member 2, the laser, must add none.
  EXPECT_EQ(MemberErrors(capture), (std::vector<std::string>{"RifleGunMember on 'Member 0'" + expected,
                                                             "GrenadeLauncherMember on 'Member 1'" + expected}));
  for (const Fired& shot : fired) EXPECT_EQ(shot.kind, "Laser bolt") << "the laser shows no flash and fires";
  // Proves the laser did fire and hit, which the loop above would not show if no shot had been
  // noted.
  EXPECT_LT(Points(enemy), 1e6f);
}

} // namespace
