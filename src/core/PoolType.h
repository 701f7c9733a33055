#pragma once
// PoolType: a data asset naming one kind of pooled object (data/assets/pools/<name>.json):
//   "poolName"  name of the pool's scene object
//   "template"  object template copied by the pool (it should carry a PoolMember)
//   "size"      copies created in advance
//   "lifetime"  seconds; above 0 every spawned member returns to its pool by itself after that
// Every field starts empty or 0. Pools are keyed by the asset itself: one path, one asset, one
// pool per hub. Shared read-only at run time.
//
// A plain data record: the resource store loads it by its fields. It lives with the game core
// because the core's settings name pool types; the pools (pools/) use it.

#include "engine/scene/AssetRef.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Instantiate.h"

#include <string>

namespace Quarn {

class PoolType {
public:
  std::string poolName;
  Engine::AssetRef<Engine::ObjectTemplate> objectTemplate; // "template" in data
  int size = 0;
  int lifetime = 0;

  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("poolName", poolName);
    v.Field("template", objectTemplate);
    v.Field("size", size);
    if (size < 0) v.Reject("size", "a count of 0 or more");
    v.Field("lifetime", lifetime);
    if (lifetime < 0) v.Reject("lifetime", "seconds, 0 or more");
  }
};

using PoolTypeRef = Engine::AssetRef<PoolType>;

} // namespace Quarn
