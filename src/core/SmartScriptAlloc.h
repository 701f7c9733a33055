#pragma once
// SmartScriptAlloc: the SmartScript lookups with a per-component cache per lookup kind and two
// one-shot modifiers that chain in front of a lookup:
//   NoAlloc().Get<T>()     this lookup neither reads nor fills the cache
//   CanBeNull().Get<T>()   this lookup returns null instead of throwing
// canBeNull defaults to false here: a miss throws std::runtime_error "Component was not found!".
// The first answer for a class (also "nothing") is kept for the component's whole life; cached
// components are held by weak handles, so one destroyed since reads as null, never dangling.
// CoreSettings::allocationEnabled false turns every cache off. Frame-loop thread only.

#include "core/CoreSettings.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Quarn::Core {

class SmartScriptAlloc : public Engine::Component {
public:
  SmartScriptAlloc& NoAlloc() {
    _isAlloc = false;
    return *this;
  }
  SmartScriptAlloc& CanBeNull() {
    _canBeNull = true;
    return *this;
  }
  bool IsAllocationEnabled() const { return CoreSettings::OrDefaults().allocationEnabled && _isAlloc; }

  template <typename T> T* Get(bool canBeNull = false) {
    return Single<T>(_getCache, canBeNull, [&] { return GetComponent<T>(); });
  }
  template <typename T> std::vector<T*> Gets(bool canBeNull = false) {
    return Many<T>(_getsCache, canBeNull, [&] { return GetComponents<T>(); });
  }
  template <typename T> T* ParentGet(bool canBeNull = false) {
    return Single<T>(_parentGetCache, canBeNull, [&] { return GetComponentInParent<T>(); });
  }
  template <typename T> std::vector<T*> ParentGets(bool canBeNull = false) {
    return Many<T>(_parentGetsCache, canBeNull, [&] { return GetComponentsInParent<T>(); });
  }
  template <typename T> T* ChildrenGet(bool canBeNull = false) {
    return Single<T>(_childrenGetCache, canBeNull, [&] { return GetComponentInChildren<T>(); });
  }
  template <typename T> std::vector<T*> ChildrenGets(bool canBeNull = false) {
    return Many<T>(_childrenGetsCache, canBeNull, [&] { return GetComponentsInChildren<T>(); });
  }
  template <typename T> T* Find(bool canBeNull = false) {
    return Single<T>(_findCache, canBeNull, [&] { return GetScene().template FindFirst<T>(); });
  }
  template <typename T> std::vector<T*> Finds(bool canBeNull = false) {
    return Many<T>(_findsCache, canBeNull, [&] { return GetScene().template FindAll<T>(); });
  }

private:
  using SingleCache = std::unordered_map<std::type_index, Engine::Ref<Engine::Component>>;
  using ManyCache = std::unordered_map<std::type_index, std::vector<Engine::Ref<Engine::Component>>>;

  void ResetModifiers() {
    _canBeNull = false;
    _isAlloc = true;
  }

  template <typename T, typename Lookup> T* Single(std::unique_ptr<SingleCache>& cache, bool canBeNull, Lookup lookup) {
    const bool alloc = IsAllocationEnabled();
    if (alloc) {
      if (!cache) cache = std::make_unique<SingleCache>();
      if (auto found = cache->find(typeid(T)); found != cache->end()) {
        ResetModifiers();
        return static_cast<T*>(found->second.Get());
      }
    }
    T* result = lookup();
    if (!result && !canBeNull && !_canBeNull) throw std::runtime_error("Component was not found!");
    if (alloc) (*cache)[typeid(T)] = Engine::Ref<Engine::Component>(result);
    ResetModifiers();
    return result;
  }

  template <typename T, typename Lookup> std::vector<T*> Many(std::unique_ptr<ManyCache>& cache, bool, Lookup lookup) {
    // The engine's array lookups always produce an array, so an array kind never misses.
    const bool alloc = IsAllocationEnabled();
    if (alloc) {
      if (!cache) cache = std::make_unique<ManyCache>();
      if (auto found = cache->find(typeid(T)); found != cache->end()) {
        ResetModifiers();
        std::vector<T*> result;
        for (const auto& ref : found->second) result.push_back(static_cast<T*>(ref.Get()));
        return result;
      }
    }
    std::vector<T*> result = lookup();
    if (alloc) {
      auto& stored = (*cache)[typeid(T)];
      for (T* component : result) stored.emplace_back(component);
    }
    ResetModifiers();
    return result;
  }

  std::unique_ptr<SingleCache> _getCache;
  std::unique_ptr<ManyCache> _getsCache;
  std::unique_ptr<SingleCache> _parentGetCache;
  std::unique_ptr<ManyCache> _parentGetsCache;
  std::unique_ptr<SingleCache> _childrenGetCache;
  std::unique_ptr<ManyCache> _childrenGetsCache;
  std::unique_ptr<SingleCache> _findCache;
  std::unique_ptr<ManyCache> _findsCache;
  bool _canBeNull = false;
  bool _isAlloc = true;
};

} // namespace Quarn::Core
