/*
 * Binds the weapon component classes to the text names under which the engine's component registry
 * knows them, in a single function that has to run before anything looks one of them up by name.
 */
#include "weapons/WeaponsTypes.h"

#include "weapons/BulletShooter.h"
#include "weapons/DoublePistolMember.h"
#include "weapons/FlamethrowerMember.h"
#include "weapons/GrenadeLauncherMember.h"
#include "weapons/LaserMember.h"
#include "weapons/MachineGunMember.h"
#include "weapons/PistolMember.h"
#include "weapons/RifleGunMember.h"
#include "weapons/ShotgunMember.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterWeaponsTypes() {
  using Engine::ComponentRegistry;
  // The name is a separate literal, so renaming a class leaves its registered name unchanged until
  // the string is edited too.
  ComponentRegistry::Add<PistolMember>("PistolMember");
  ComponentRegistry::Add<DoublePistolMember>("DoublePistolMember");
  ComponentRegistry::Add<RifleGunMember>("RifleGunMember");
  ComponentRegistry::Add<MachineGunMember>("MachineGunMember");
  ComponentRegistry::Add<LaserMember>("LaserMember");
  ComponentRegistry::Add<ShotgunMember>("ShotgunMember");
  ComponentRegistry::Add<FlamethrowerMember>("FlamethrowerMember");
  ComponentRegistry::Add<GrenadeLauncherMember>("GrenadeLauncherMember");
  ComponentRegistry::Add<BulletShooter>("BulletShooter");
}
