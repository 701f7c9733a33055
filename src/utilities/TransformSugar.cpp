/*
 * Small helpers over a transform's direct children, of which only ClearChildren changes the
 * hierarchy.
 */
#include "utilities/TransformSugar.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Quarn::Utilities {

std::vector<Engine::Transform*> TransformSugar::GetChildTransforms(const Engine::Transform& target) {
  return target.Children();
}

Engine::Transform* TransformSugar::GetLastChild(const Engine::Transform& target) {
  return target.ChildCount() == 0 ? nullptr : target.Children().back();
}

void TransformSugar::ClearChildren(Engine::Transform& target) {
  // The loop runs over a copy, because SetParent(nullptr) takes each child out of the target's own
  // list while the loop is still going.
  const std::vector<Engine::Transform*> children = target.Children();
  for (Engine::Transform* child : children) {
    Engine::GameObject& object = child->GetGameObject();
    object.SetActive(false);
    child->SetParent(nullptr);
    Engine::Destroy(object);
  }
}

} // namespace Quarn::Utilities
