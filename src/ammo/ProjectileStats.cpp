#include "ammo/ProjectileStats.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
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
  if (!_poolTypeLoaded && !PoolTypePath.empty()) {
    _poolTypeLoaded = true;
    auto loaded = Engine::CurrentResources().Load<Quarn::PoolType>(PoolTypePath);
    if (loaded.Ok()) {
      _poolType.Set(PoolTypePath, loaded.Value());
    } else {
      Engine::Log::Error(loaded.Error());
    }
  }
  return _poolType;
}
