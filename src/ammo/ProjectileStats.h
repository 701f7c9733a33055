#pragma once
// ProjectileStats: the shared numbers of one projectile kind (data/assets/projectiles/<kind>.json).
//   Damage               damage of one hit, handed to the projectile when it is sent
//   ReloadReducePercent  fraction taken off the firing member's reload
//   Force                push of a straight throw (continuous-force mode, applied once)
//   PushbackForce        designer data, not read
//   Radius               explosion radius of grenades and freezing charges
//   IsExplosive          designer data, not read
//   IsForwardLine        a straight throw follows the shooter's forward (true) or aims at the target
//   PoolType             the pool this kind comes from and returns to. Kept as a path and loaded on
//                        first use: the pool's template names these stats, so loading it with
//                        them would go round in a circle
//   AudioClip            the shot sound
// Loaded once by the resource store and shared read-only; the setters are for tools and tests.

#include "ammo/LazyPoolType.h"
#include "core/PoolType.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/AssetRef.h"

#include <string>

namespace Engine {
class FieldVisitor;
}

class ProjectileStats {
public:
  float Damage = 0;
  float ReloadReducePercent = 0;
  float Force = 0;
  float PushbackForce = 0;
  float Radius = 0;
  bool IsExplosive = false;
  bool IsForwardLine = false;
  std::string PoolTypePath;
  // The pool type, loaded through the running game's resource store on first use; an empty
  // reference (and an error in the log) when the path does not load.
  const Quarn::PoolTypeRef& PoolType() const;
  Engine::AssetRef<Engine::AudioClip> AudioClip;

  void SetDamage(float value) { Damage = value; }
  void SetReloadReducePercent(float value) { ReloadReducePercent = value; }
  void SetForce(float value) { Force = value; }
  void SetPushbackForce(float value) { PushbackForce = value; }
  void SetRadius(float value) { Radius = value; }
  void SetIsExplosive(bool value) { IsExplosive = value; }
  void SetIsForwardLine(bool value) { IsForwardLine = value; }

  void VisitFields(Engine::FieldVisitor& v);

private:
  mutable LazyPoolType _poolType;
};
