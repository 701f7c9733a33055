#pragma once
// A small UI scene for the UI tests: a canvas on a screen of the reference size (1 canvas unit =
// 1 pixel) and helpers to add rectangles and graphics.

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "support/UiBoxes.h"

#include <string>

namespace UiTest {

struct UiScene {
  explicit UiScene(glm::ivec2 screen = {1080, 1920}) : scene("ui") {
    Engine::UiScreen::SetSize(screen);
    Engine::UiScreen::ResetSafeArea();
    canvasObject = &scene.CreateObject("canvas");
    canvas = &canvasObject->AddComponent<Engine::Canvas>();
  }

  // A child rectangle at a pixel position (bottom-left corner) and size, anchored at the parent's bottom left.
  Engine::GameObject& Box(const std::string& name, glm::vec2 min, glm::vec2 size,
                          Engine::GameObject* parent = nullptr) {
    return TestSupport::UiBox(scene, parent ? *parent : *canvasObject, name, min, size);
  }
  Engine::UiImage& Image(const std::string& name, glm::vec2 min, glm::vec2 size, Engine::GameObject* parent = nullptr) {
    return Box(name, min, size, parent).AddComponent<Engine::UiImage>();
  }

  Engine::UiSystem& Ui() { return scene.Service<Engine::UiSystem>(); }

  Engine::Scene scene;
  Engine::GameObject* canvasObject = nullptr;
  Engine::Canvas* canvas = nullptr;
};

} // namespace UiTest
