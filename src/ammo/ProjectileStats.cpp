/*
 * Binds the stats to their data fields and resolves the pool type from its path on request.
 */
#include "ammo/ProjectileStats.h"

#include "engine/scene/FieldVisitor.h"

void ProjectileStats::VisitFields(Engine::FieldVisitor& v) {
  v.Field("Damage", Damage);
  v.Field("ReloadReducePercent", ReloadReducePercent);
  v.Field("Force", Force);
  v.Field("PushbackForce", PushbackForce);
  v.Field("Radius", Radius);
  v.Field("IsExplosive", IsExplosive);
  v.Field("IsForwardLine", IsForwardLine);
  v.Field("PoolType", PoolTypePath);
  v.Field("AudioClip", AudioClip);
}

const Quarn::PoolTypeRef& ProjectileStats::PoolType() const {
  // PoolTypePath is public and may change after a load, so the cached path is compared on each
  // call.
  if (_poolType.Path() != PoolTypePath) _poolType.SetPath(PoolTypePath);
  return _poolType.Get();
}
