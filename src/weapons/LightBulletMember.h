#pragma once
// LightBulletMember: the members that fire their own light bullets from a pool (the rifle, the
// machine gun, the double pistol and the laser). A bullet is an object of `bulletTemplate` with a
// ProjectileComponent (ammo/ProjectileComponent.h), its rigid body and its trigger relay.
//
// A shot (FireBullet), in this order: one bullet from the scene's pool hub at the muzzle, turned to
// look along the member's forward direction, its velocity zeroed; the settings' bulletMuzzleFlash
// at the muzzle, looking the same way (kinds with a flash); the push, a velocity change of
// projectileForce along the unit direction from the muzzle to the aim point (WeaponMember.h; zero
// when they meet); the member's HitEnemy on the bullet's relay, once (BulletShooter.h); the shot
// sound, throttled (SquadMember::PlayShotSound) or not, before the push or after it as the kind
// says. Before anything it checks the member class, `bulletTemplate` and the effect pools the kind
// uses; a bullet whose object lacks the ProjectileComponent, its body or its relay goes back to its
// pool and the shot is not made (one error line each, WeaponMember.h).
//
// HitEnemy(other, bullet), called during the physics step with the touched object's transform and
// the bullet's: an object carrying `enemyTag` with an EnemyComponent takes Damage (MemberClass,
// credited to this member); the bullet is deactivated in every case, walls and floors too. The
// deactivated bullet stays out of its pool's queue until the pool takes it back
// (PoolMember::Retire) or its lifetime returns it. Frame-loop thread only.

#include "weapons/WeaponMember.h"

#include "utilities/TriggerEnterRelay.h"

#include <string>

class LightBulletMember : public WeaponMember {
public:
  float projectileForce = 10;
  Quarn::PoolTypeRef bulletTemplate;
  std::string enemyTag;

  virtual void HitEnemy(Engine::Transform& other, Engine::Transform& bullet);

protected:
  struct Shot {
    Engine::Transform* muzzle = nullptr;
    bool muzzleFlash = true;
    const Engine::AssetRef<Engine::AudioClip>* clip = nullptr;
    float volume = 1;
    bool throttled = true;
    bool soundBeforePush = false;
  };
  // True when a bullet left.
  bool FireBullet(Engine::Transform& target, const Shot& shot);
  // The data checks of a shot; the laser adds its hit effect.
  virtual bool CanFire(bool muzzleFlash);
  // Out of play where it is, for its pool to take back.
  static void Deactivate(Engine::GameObject& bullet);

private:
  void Sound(const Shot& shot);
};
