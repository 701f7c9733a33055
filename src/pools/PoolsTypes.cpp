#include "pools/PoolsTypes.h"

#include "pools/ObjectPool.h"
#include "pools/Pool.h"
#include "pools/PoolHub.h"
#include "pools/PoolMember.h"

#include "engine/scene/ComponentRegistry.h"

namespace Quarn {

void RegisterPoolsTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<Pool>("Pool");
  ComponentRegistry::Add<PoolMember>("PoolMember");
  ComponentRegistry::Add<PoolHub>("PoolHub");
  ComponentRegistry::Add<Gameplay::ObjectPool>("ObjectPool");
}

} // namespace Quarn
