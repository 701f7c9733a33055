/*
 * Ties ammunition component classes to the string names the component registry knows them by. Here
 * each name is spelled exactly like its class, though a class need not have a header of its own:
 * the grenade and freeze kinds both come from ExplodingProjectile.h, and CombatBlastPush from
 * BlastPush.h. The shared bases Projectile, HomingProjectile and ExplodingProjectile get no entry,
 * so this function makes only the finished kinds available by name.
 */
#include "ammo/AmmoTypes.h"

#include "ammo/ArrowProjectile.h"
#include "ammo/BlastPush.h"
#include "ammo/BulletProjectile.h"
#include "ammo/CrateCountLabel.h"
#include "ammo/ExplodingProjectile.h"
#include "ammo/FeedbackPutProjectile.h"
#include "ammo/Head.h"
#include "ammo/MagnetCollectables.h"
#include "ammo/PierceProjectile.h"
#include "ammo/ProjectileComponent.h"
#include "ammo/ProjectileContainer.h"
#include "ammo/Storage.h"
#include "ammo/StorageBar.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterAmmoTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<BulletProjectile>("BulletProjectile");
  ComponentRegistry::Add<PierceProjectile>("PierceProjectile");
  ComponentRegistry::Add<ArrowProjectile>("ArrowProjectile");
  ComponentRegistry::Add<GrenadeProjectile>("GrenadeProjectile");
  ComponentRegistry::Add<FreezeProjectile>("FreezeProjectile");
  ComponentRegistry::Add<ProjectileComponent>("ProjectileComponent");
  ComponentRegistry::Add<Head>("Head");
  ComponentRegistry::Add<CombatBlastPush>("CombatBlastPush");
  ComponentRegistry::Add<ProjectileContainer>("ProjectileContainer");
  ComponentRegistry::Add<Storage>("Storage");
  ComponentRegistry::Add<FeedbackPutProjectile>("FeedbackPutProjectile");
  ComponentRegistry::Add<StorageBar>("StorageBar");
  ComponentRegistry::Add<MagnetCollectables>("MagnetCollectables");
  ComponentRegistry::Add<CrateCountLabel>("CrateCountLabel");
}
