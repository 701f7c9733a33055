#pragma once
// UI rectangles for tests: placed by the pixel position of their bottom-left corner and their
// size, anchored at the parent's bottom left (on a canvas of the reference size, 1 unit = 1 pixel).

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <string>

namespace TestSupport {

inline Engine::GameObject& UiBox(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                                 glm::vec2 min, glm::vec2 size) {
  Engine::GameObject& object = scene.CreateObject(name, &parent.GetTransform());
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.pivot = {0, 0};
  rect.anchoredPosition = min;
  rect.sizeDelta = size;
  return object;
}

} // namespace TestSupport
