/*
 * Keeps a map from a PoolType's address to its Pool and passes spawn and return requests on to
 * that pool. Awake publishes the hub, builds the listed pools and then registers the hand-placed
 * ones, so a listed type takes precedence over a hand-placed pool of the same type. Later requests
 * go through Ensure, which finds the type's pool or creates it.
 */
#include "pools/PoolHub.h"

#include "pools/PoolMember.h"

#include "core/CommonGameplayFacade.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn::Core {

namespace {
FacadeSlot<PoolHub> poolHub;
}

PoolHub* CommonGameplayFacade::_poolHub() {
  return poolHub.GetOr([] { return SceneSearch<PoolHub>(); });
}

} // namespace Quarn::Core

namespace Quarn {

void PoolHub::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_manualSetupPools", _manualSetupPools);
  v.Field("_poolTypes", _poolTypes);
}

void PoolHub::Awake() {
  // Stored before any pool is built, so code that runs while copies are being made can already
  // reach this hub through the facade.
  Core::poolHub.Set(this);
  // Walks by index because a spawn during a prefill can append to `_poolTypes` through Ensure,
  // which would invalidate iterators. A type appended that way is visited too, and CreatePool just
  // returns its existing pool.
  for (std::size_t i = 0; i < _poolTypes.size(); ++i) CreatePool(_poolTypes[i]);
  for (const auto& ref : _manualSetupPools) {
    Pool* pool = ref.Get();
    if (!pool) continue;
    pool->Init();
    const PoolType* type = pool->Type().Get();
    if (!type) continue;
    if (_pools.count(type)) {
      Engine::Log::Error("PoolHub '" + GetGameObject().Name() + "': the pool type '" + pool->Type().Path() +
                         "' already has a pool; the pool '" + pool->GetGameObject().Name() +
                         "' and the hand-placed pools after it are not registered");
      return;
    }
    _pools.emplace(type, Engine::Ref<Pool>(*pool));
  }
}

Pool* PoolHub::FindPool(const PoolTypeRef& type) const {
  // A type that is not loaded looks up the null key, which is never inserted, and so gives null.
  auto found = _pools.find(type.Get());
  return found == _pools.end() ? nullptr : found->second.Get();
}

Pool* PoolHub::CreatePool(const PoolTypeRef& type) {
  const PoolType* asset = type.Get();
  if (!asset) {
    Engine::Log::Error("PoolHub: the pool type '" + type.Path() + "' is not loaded");
    return nullptr;
  }
  if (auto found = _pools.find(asset); found != _pools.end()) {
    if (Pool* live = found->second.Get()) return live;
    _pools.erase(found); // its object was destroyed: the type gets a new pool
  }
  Engine::GameObject& object = GetScene().CreateObject(asset->poolName);
  object.GetTransform().SetParent(&GetTransform(), true);
  Pool& pool = object.AddComponent<Pool>();
  // Registered before the prefill, so a template that spawns from this type finds its pool.
  _pools.emplace(asset, Engine::Ref<Pool>(pool));
  pool.Init(type);
  return &pool;
}

Pool* PoolHub::Ensure(const PoolTypeRef& type) {
  if (Pool* pool = FindPool(type)) return pool;
  // Tested before the append, so a type that is not loaded never enters `_poolTypes` from here.
  if (!type.Get()) {
    Engine::Log::Error("PoolHub: the pool type '" + type.Path() + "' is not loaded");
    return nullptr;
  }
  _poolTypes.push_back(type);
  return CreatePool(type);
}

Engine::GameObject* PoolHub::Spawn(const PoolTypeRef& type, const glm::vec3& position) {
  Pool* pool = Ensure(type);
  return pool ? pool->Spawn(position) : nullptr;
}

void PoolHub::Despawn(const PoolTypeRef& type, PoolMember& member) {
  // Returning a member to a type that has no pool yet creates and prefills that pool first.
  if (Pool* pool = Ensure(type)) pool->HideEffect(member);
}

void PoolHub::Despawn(const PoolTypeRef& type, Engine::GameObject& object) {
  if (auto* member = object.GetComponent<PoolMember>()) {
    Despawn(type, *member);
    return;
  }
  Engine::Log::Error("PoolHub: '" + object.Name() + "' has no PoolMember and cannot go back to a pool");
}

} // namespace Quarn
