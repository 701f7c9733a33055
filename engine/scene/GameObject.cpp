/*
 * Keeps a scene object's components in step with its active state and owns their lifetime. A
 * change of the active state is found by comparing ActiveInHierarchy before and after it; only a
 * real difference walks down the tree, components first, then children. New components are handed
 * to the scene once they are owned and ordered.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
  // Components go first, newest first, while the object they point at still exists.
  while (!_components.empty()) _components.pop_back();
}

void GameObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32 && "GameObject::SetLayer: layers are 0..31");
  // Without asserts an out-of-range layer is ignored and the old one stays.
  if (layer >= 0 && layer < 32) _layer = layer;
}

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = &_transform; t; t = t->Parent())
    if (!t->GetGameObject()._activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Read before the flag changes; under an inactive parent both readings are false and nothing is
  // refreshed.
  const bool wasActive = ActiveInHierarchy();
  _activeSelf = active;
  OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
  if (ActiveInHierarchy() != wasActive) RefreshComponentsBelow();
}

void GameObject::RefreshComponentsBelow() {
  const bool active = ActiveInHierarchy();
  // Index loops: callbacks may add components or children.
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component& component = *_components[i];
    if (!active) {
      if (Runtime* runtime = Runtime::Current()) runtime->Routines().StopOwner(component);
    }
    component.RefreshLive();
  }
  // Copied, since callbacks may change the child list during the loop.
  const std::vector<Transform*> children = _transform.Children();
  for (Transform* child : children) {
    GameObject& object = child->GetGameObject();
    // A child switched off itself was inactive before and stays so, with everything below it.
    if (object._activeSelf) object.RefreshComponentsBelow();
  }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  assert(component && "GameObject::AddComponent: component is null");
  assert(!component->_gameObject && "GameObject::AddComponent: component already belongs to an object");
  Component& added = *component;
  added._gameObject = this;
  added._order = added.ExecutionOrder();
  _components.push_back(std::move(component));
  _scene->RegisterComponent(added);
  return added;
}

} // namespace Engine
