#include "ammo/ProjectileKind.h"

#include "ammo/Projectile.h"

#include "engine/scene/GameObject.h"

const ProjectileStats* ProjectileKindStats(ProjectileKind kind) {
  const Engine::GameObject* root = kind ? kind->Root() : nullptr;
  const Projectile* projectile = root ? root->GetComponent<Projectile>() : nullptr;
  return projectile ? projectile->GetProjectileStat() : nullptr;
}
