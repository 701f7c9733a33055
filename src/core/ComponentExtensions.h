#pragma once
// ComponentExtensions: a process-wide cache of "the TComponent on this object", one map per
// component class, keyed by the object's instance id (never reused). A hit whose component or
// object has been destroyed is dropped and looked up again, so the cache never answers with a
// dead component. A miss is not cached. Frame-loop thread only.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <unordered_map>

namespace Quarn::Core {

class ComponentExtensions {
public:
  template <typename TComponent>
  static bool TryGetComponentCached(Engine::GameObject& gameObject, TComponent*& component) {
    auto& map = Components<TComponent>();
    const std::uint64_t id = gameObject.InstanceId();
    if (auto found = map.find(id); found != map.end()) {
      if (TComponent* cached = found->second.Get(); cached && !cached->IsDestroyPending()) {
        component = cached;
        return true;
      }
      map.erase(found);
    }
    component = gameObject.GetComponent<TComponent>();
    if (component) map[id] = Engine::Ref<TComponent>(component);
    return component != nullptr;
  }
  template <typename TComponent>
  static bool TryGetComponentCached(const Engine::Component& instance, TComponent*& component) {
    return TryGetComponentCached(instance.GetGameObject(), component);
  }
  template <typename TComponent> static TComponent* GetComponentCached(Engine::GameObject& gameObject) {
    TComponent* component = nullptr;
    TryGetComponentCached(gameObject, component);
    return component;
  }
  template <typename TComponent> static TComponent* GetComponentCached(const Engine::Component& instance) {
    return GetComponentCached<TComponent>(instance.GetGameObject());
  }

  template <typename TComponent> static std::unordered_map<std::uint64_t, Engine::Ref<TComponent>>& Components() {
    static std::unordered_map<std::uint64_t, Engine::Ref<TComponent>> components;
    return components;
  }
};

} // namespace Quarn::Core
