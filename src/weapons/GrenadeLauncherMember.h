#pragma once
// GrenadeLauncherMember: one new grenade per shot (a copy of `grenadeTemplate`, not pooled) that
// explodes on the first enemy it touches; every ReloadDuration.
//
// A shot, in this order: the grenade at the muzzle, looking at the aim point (WeaponMember.h); the
// settings' bulletMuzzleFlash at the muzzle, looking along the member's forward direction; a push
// of the grenade's rigid body, a velocity change of `projectileForce` along the unit direction to
// the aim point; this member's HitEnemy on the grenade's trigger relay. The template needs a
// ProjectileComponent (with its Rigidbody and TriggerEnterRelay) on its root; before a shot the
// member checks it, `explosionVFX` and the muzzle flash (one error line each, no shot).
//
// HitEnemy(other, grenade), during the physics step: when the touched object carries `enemyTag`,
// every collider on GameplaySettings::EnemyLayer within `explosionRadius` of the touched object's
// position whose object has an EnemyComponent gives that enemy Damage (once per collider found;
// colliders without one are skipped), a copy of `explosionVFX` stands at the touched object's
// position, unrotated, for 3 s, and GameplaySettings::explosionClip plays once at a volume drawn
// from 0.7 to 0.8, never throttled. The grenade is destroyed in every case, so one that touches a
// wall or the floor first is lost without exploding, and one grenade makes one blast however many
// enemies it touches at once. `enemyLayer` is designer data, not read. Runs with `RunWithRifle`. Frame-loop thread
// only.

#include "weapons/WeaponMember.h"

#include "engine/scene/Layers.h"

#include <string>

class GrenadeLauncherMember : public WeaponMember {
public:
  static constexpr float kExplosionLifetime = 3;
  // Colliders an explosion can reach at once.
  static constexpr int kExplosionCapacity = 64;

  float projectileForce = 30;
  float explosionRadius = 3;
  Engine::AssetRef<Engine::ObjectTemplate> grenadeTemplate;
  Engine::AssetRef<Engine::ObjectTemplate> explosionVFX;
  std::string enemyTag;
  Engine::LayerMask enemyLayer;

  void Init() override;
  void Shoot(Engine::Transform& target) override;
  using SquadMember::Shoot;
  void HitEnemy(Engine::Transform& other, Engine::Transform& grenade);

  void VisitFields(Engine::FieldVisitor& v) override;
};
