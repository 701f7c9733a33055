#pragma once
// SmartScript: component base with short lookups of companion components.
//   Get / Gets                on the own object
//   ChildrenGet / ChildrenGets the own object and its active descendants, depth first
//   ParentGet / ParentGets     the own object, then its ancestors upwards
//   Find / Finds               every active component in the loaded scene (creation order)
// The single lookups return null when nothing is found and canBeNull is true (the default);
// with canBeNull false they throw std::runtime_error
// "Single NOT found <full class name> for <object name>!". The array lookups always return an
// array, empty when nothing is found. Nothing is cached: every call asks the engine.
// Returned pointers are valid for the calling scope only. Frame-loop thread only.

#include "core/TypeName.h"

#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"

#include <stdexcept>
#include <vector>

namespace Quarn::Core {

class SmartScript : public Engine::Component {
public:
  template <typename T> T* Get(bool canBeNull = true) const { return Single<T>(GetComponent<T>(), canBeNull); }
  template <typename T> std::vector<T*> Gets(bool = true) const { return GetComponents<T>(); }
  template <typename T> T* ChildrenGet(bool canBeNull = true) const {
    return Single<T>(GetComponentInChildren<T>(), canBeNull);
  }
  template <typename T> std::vector<T*> ChildrenGets(bool = true) const { return GetComponentsInChildren<T>(); }
  template <typename T> T* ParentGet(bool canBeNull = true) const {
    return Single<T>(GetComponentInParent<T>(), canBeNull);
  }
  template <typename T> std::vector<T*> ParentGets(bool = true) const { return GetComponentsInParent<T>(); }
  template <typename T> T* Find(bool canBeNull = true) const {
    return Single<T>(GetScene().template FindFirst<T>(), canBeNull);
  }
  template <typename T> std::vector<T*> Finds(bool = true) const { return GetScene().template FindAll<T>(); }

private:
  template <typename T> T* Single(T* found, bool canBeNull) const {
    if (canBeNull || found) return found;
    throw std::runtime_error("Single NOT found " + FullTypeName<T>() + " for " + Name() + "!");
  }
};

} // namespace Quarn::Core
