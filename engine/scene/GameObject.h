#pragma once
// A scene object: name, tag, layer, active flag, a Transform and the components it owns.
// Created and owned by a Scene (Scene::CreateObject, Instantiate, scene files); destroyed
// through Scene::Destroy / Engine::Destroy at the end of the frame. Hold it as Ref<GameObject>.

#include "engine/scene/ComponentPhases.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class Scene;

class GameObject final : public Object {
public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer);

  // Own flag, and whether this object and all its ancestors are active.
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  // Deactivating disables every active component below (OnDisable, routines stop);
  // activating enables them again (OnEnable, Start next frame if not started yet).
  void SetActive(bool active);

  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  Scene& GetScene() const { return *_scene; }

  // Adds a component: Awake runs at once, OnEnable too when the object is active
  // (unless the scene is building a batch, see Scene::BeginBatch).
  template <typename T, typename... Args> T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->_phases = PhasesOf<T>();
    T& result = *component;
    AddComponent(std::move(component));
    return result;
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  // Components in the order they were added; destroyed ones stay listed until the end of frame.
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // Lookups match the class or any class derived from it; components awaiting destruction are skipped.
  template <typename T> T* GetComponent() const;
  template <typename T> std::vector<T*> GetComponents() const;
  template <typename T> bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }
  // This object and its descendants, depth first; inactive objects skipped unless asked.
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object, then its ancestors upwards.
  template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  // Called by Transform when the hierarchy changes.
  void OnHierarchyActiveMaybeChanged(bool wasActive);

private:
  friend class Scene;
  template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  void RefreshComponentsBelow();

  Scene* _scene;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
};

} // namespace Engine

#include "engine/scene/Component.h"

namespace Engine {

namespace Detail {
inline bool Usable(const Component& component) { return !component.IsDestroyPending(); }
} // namespace Detail

template <typename T> T* GameObject::GetComponent() const {
  for (const auto& component : _components)
    if (auto* match = dynamic_cast<T*>(component.get()); match && Detail::Usable(*component)) return match;
  return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> result;
  for (const auto& component : _components)
    if (auto* match = dynamic_cast<T*>(component.get()); match && Detail::Usable(*component)) result.push_back(match);
  return result;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !ActiveInHierarchy()) return;
  for (const auto& component : _components) {
    if (auto* match = dynamic_cast<T*>(component.get()); match && Detail::Usable(*component)) {
      out.push_back(match);
      if (firstOnly) return;
    }
  }
  for (Transform* child : _transform.Children()) {
    child->GetGameObject().CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, true);
  return found.empty() ? nullptr : found.front();
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, false);
  return found;
}

template <typename T> T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = &_transform; t; t = t->Parent()) {
    const GameObject& object = t->GetGameObject();
    if (!includeInactive && !object.ActiveInHierarchy()) continue;
    if (T* match = object.GetComponent<T>()) return match;
  }
  return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> result;
  for (const Transform* t = &_transform; t; t = t->Parent()) {
    const GameObject& object = t->GetGameObject();
    if (!includeInactive && !object.ActiveInHierarchy()) continue;
    for (T* match : object.GetComponents<T>()) result.push_back(match);
  }
  return result;
}

} // namespace Engine
