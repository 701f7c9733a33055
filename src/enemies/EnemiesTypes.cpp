/*
 * Binds each enemy-side component class to a text name in the engine's component registry. A new
 * component of this group needs its include and its own Add line here to be registered with the
 * others.
 */
#include "enemies/EnemiesTypes.h"

#include "enemies/BombEnemy.h"
#include "enemies/DamageOverlapOvertime.h"
#include "enemies/DamageTextRoot.h"
#include "enemies/DeadParts.h"
#include "enemies/EnableHitVFX.h"
#include "enemies/EnemyComponent.h"
#include "enemies/EnemyCountLabels.h"
#include "enemies/FeedbackOverlapDamage.h"
#include "enemies/FloatingDamageNumbers.h"
#include "enemies/Shield.h"
#include "enemies/SlowDown.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterEnemiesTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<EnemyComponent>("EnemyComponent");
  // Deriving from EnemyComponent does not cover the bomb; it is added under its own name.
  ComponentRegistry::Add<BombEnemy>("BombEnemy");
  ComponentRegistry::Add<Shield>("Shield");
  ComponentRegistry::Add<DeadParts>("DeadParts");
  ComponentRegistry::Add<EnableHitVFX>("EnableHitVFX");
  ComponentRegistry::Add<DamageOverlapOvertime>("DamageOverlapOvertime");
  ComponentRegistry::Add<FeedbackOverlapDamage>("FeedbackOverlapDamage");
  ComponentRegistry::Add<FloatingDamageNumbers>("FloatingDamageNumbers");
  ComponentRegistry::Add<DamageTextRoot>("DamageTextRoot");
  ComponentRegistry::Add<SlowDown>("SlowDown");
  // Both labels come from EnemyCountLabels.h; the SceneEnemies they hold is a plain class, not a
  // component, and has no entry.
  ComponentRegistry::Add<KillCountLabel>("KillCountLabel");
  ComponentRegistry::Add<EnemiesLeftLabel>("EnemiesLeftLabel");
}
