#pragma once
// PoolHub: the scene's registry of pools, one Pool per PoolType (reached through
// CommonGameplayFacade::_poolHub()).
//
// When created (Awake) it stores itself as the facade's pool hub, builds a pool for each entry of
// `_poolTypes` in order, then registers each hand-placed pool of `_manualSetupPools` under its own
// type after calling its Init with no type. A hand-placed pool whose type is already registered
// is a configuration error: it is logged and ends the start-up registration.
// CreatePool(type) makes an empty child object at the world origin, named by the type's
// `poolName`, with a Pool for the type. Spawn and Despawn create a type's pool on first use
// (appending the type to `_poolTypes`). Pools and their members belong to the hub's scene.
// Frame-loop thread only.

#include "core/ILazy.h"
#include "core/PoolType.h"
#include "core/SmartScript.h"
#include "pools/Pool.h"

#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <unordered_map>
#include <vector>

namespace Quarn {

class PoolMember;

class PoolHub : public Core::SmartScript, public Core::ILazy {
public:
  // Does nothing when the type already has a pool. Null for a type asset that is not loaded.
  Pool* CreatePool(const PoolTypeRef& type);
  Engine::GameObject* Spawn(const PoolTypeRef& type, const glm::vec3& position);
  void Despawn(const PoolTypeRef& type, PoolMember& member);
  // The object's PoolMember; an object without one is left alone (an error in the log).
  void Despawn(const PoolTypeRef& type, Engine::GameObject& object);

  // The type's pool, or null.
  Pool* FindPool(const PoolTypeRef& type) const;
  const std::vector<PoolTypeRef>& PoolTypes() const { return _poolTypes; }
  void AddManualPool(Pool& pool) { _manualSetupPools.emplace_back(pool); }
  void SetPoolTypes(std::vector<PoolTypeRef> types) { _poolTypes = std::move(types); }

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;

private:
  Pool* Ensure(const PoolTypeRef& type);

  std::vector<Engine::Ref<Pool>> _manualSetupPools;
  std::vector<PoolTypeRef> _poolTypes;
  std::unordered_map<const PoolType*, Engine::Ref<Pool>> _pools;
};

} // namespace Quarn

namespace Quarn::Core::CommonGameplayFacade {
// Stored by the hub when created; otherwise the scene's first hub, or null.
PoolHub* _poolHub();
} // namespace Quarn::Core::CommonGameplayFacade
