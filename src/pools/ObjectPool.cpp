/*
 * Keeps a ring of template copies as a deque of references that turn null when a copy is
 * destroyed. The front is the copy handed out longest ago and the back the latest one. Init has to
 * run before Spawn, because loading the fields from data does not set `_built`.
 */
#include "pools/ObjectPool.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace Quarn::Gameplay {

void ObjectPool::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_template", _template);
  v.Field("_size", _size);
}

void ObjectPool::Init(const Engine::AssetRef<Engine::ObjectTemplate>& objectTemplate, int size) {
  _template = objectTemplate;
  _size = std::max(size, 1);
  for (const auto& ref : _reservedObjects)
    if (Engine::GameObject* object = ref.Get()) Engine::Destroy(*object);
  _reservedObjects.clear();
  _built = true;
  for (int i = 0; i < _size; ++i)
    if (Engine::GameObject* copy = MakeCopy()) _reservedObjects.emplace_back(*copy);
}

Engine::GameObject* ObjectPool::MakeCopy() {
  const Engine::ObjectTemplate* source = _template.Get();
  if (!source) return nullptr;
  Engine::GameObject* copy = Engine::Instantiate(*source);
  if (!copy) return nullptr;
  copy->GetTransform().SetParent(&GetTransform(), true);
  copy->SetActive(false);
  return copy;
}

Engine::GameObject* ObjectPool::Spawn() {
  if (!_template.Get() || !_built) throw std::logic_error(kNotInitialized);
  Engine::GameObject* object = nullptr;
  if (!_reservedObjects.empty()) {
    // With copies A, B and C the calls give A, B, C and then A again, in use or not.
    object = _reservedObjects.front().Get();
    _reservedObjects.pop_front();
  }
  if (!object || object->IsDestroyPending()) object = MakeCopy();
  if (!object) throw std::logic_error(kNotInitialized);
  object->SetActive(true);
  // A recycled copy would otherwise carry on with the motion it had when it was last in use.
  if (auto* body = object->GetComponent<Engine::Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  _reservedObjects.emplace_back(*object);
  return object;
}

} // namespace Quarn::Gameplay
