#include "ammo/AmmoTypes.h"

#include "ammo/ArrowProjectile.h"
#include "ammo/BulletProjectile.h"
#include "ammo/CombatSandbox.h"
#include "ammo/ExplodingProjectile.h"
#include "ammo/Head.h"
#include "ammo/PierceProjectile.h"
#include "ammo/ProjectileComponent.h"
#include "combat/CombatTypes.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterAmmoTypes() {
  using Engine::ComponentRegistry;
  Quarn::Gameplay::RegisterCombatTypes();
  ComponentRegistry::Add<BulletProjectile>("BulletProjectile");
  ComponentRegistry::Add<PierceProjectile>("PierceProjectile");
  ComponentRegistry::Add<ArrowProjectile>("ArrowProjectile");
  ComponentRegistry::Add<GrenadeProjectile>("GrenadeProjectile");
  ComponentRegistry::Add<FreezeProjectile>("FreezeProjectile");
  ComponentRegistry::Add<ProjectileComponent>("ProjectileComponent");
  ComponentRegistry::Add<Head>("Head");
  ComponentRegistry::Add<CombatTurret>("CombatTurret");
  ComponentRegistry::Add<CombatTally>("CombatTally");
  ComponentRegistry::Add<CombatBlastPush>("CombatBlastPush");
  ComponentRegistry::Add<CombatSandboxSettings>("CombatSandboxSettings");
}
