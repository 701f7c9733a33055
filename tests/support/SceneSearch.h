#pragma once
// Finds an object of a scene by name, active or not, depth first from the roots (Scene::FindObject
// sees only active ones): for tests that look at a window before or after it shows.

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <string_view>
#include <vector>

namespace TestSupport {

inline Engine::GameObject* FindAnyObject(const Engine::Scene& scene, std::string_view name) {
  std::vector<Engine::Transform*> open(scene.Roots());
  while (!open.empty()) {
    Engine::Transform* t = open.back();
    open.pop_back();
    if (t->GetGameObject().Name() == name) return &t->GetGameObject();
    open.insert(open.end(), t->Children().begin(), t->Children().end());
  }
  return nullptr;
}

} // namespace TestSupport
