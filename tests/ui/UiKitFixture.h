#pragma once
// Shared by the UI kit tests: a runtime on the shipped data with tweens and the UI installed, a
// canvas on a screen of the reference size (1 canvas unit = 1 pixel), a save database in a fresh
// temporary folder (the progression database's money lives there), and pointer helpers.

#include "persistence/GameProgressionDatabase.h"
#include "persistence/SaveStores.h"
#include "support/UiBoxes.h"

#include "core/CommonGameplayFacade.h"

#include "engine/scene/Runtime.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "support/TempDir.h"
#include "ui/UIKitTypes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace UiKitTest {

using Log = std::vector<std::string>;

class UiKitFixture : public ::testing::Test {
protected:
  UiKitFixture() {
    Quarn::UI::RegisterUIKitTypes();
    Engine::UiScreen::SetSize({1080, 1920});
    Engine::UiScreen::ResetSafeArea();
    Engine::TweenSystem::Install(runtime);
    Engine::UiSystem::Install(runtime);
    auto opened = Engine::SaveDatabase::Open(_folder.Path());
    EXPECT_TRUE(opened.Ok()) << opened.Error();
    if (opened.Ok()) {
      _db.emplace(std::move(*opened));
      Quarn::Databases::SaveStores::Install(&*_db);
    }
    canvasObject = &scene.CreateObject("canvas");
    canvasObject->AddComponent<Engine::Canvas>();
  }

  // A rectangle at a pixel position (bottom-left corner) and size, anchored at the parent's bottom left.
  Engine::GameObject& Box(const std::string& name, glm::vec2 min, glm::vec2 size,
                          Engine::GameObject* parent = nullptr) {
    return TestSupport::UiBox(scene, parent ? *parent : *canvasObject, name, min, size);
  }
  Engine::UiImage& Image(const std::string& name, glm::vec2 min, glm::vec2 size, Engine::GameObject* parent = nullptr) {
    return Box(name, min, size, parent).AddComponent<Engine::UiImage>();
  }
  Engine::UiText& Text(const std::string& name, glm::vec2 min, glm::vec2 size, Engine::GameObject* parent = nullptr) {
    return Box(name, min, size, parent).AddComponent<Engine::UiText>();
  }

  Engine::UiSystem& Ui() { return scene.Service<Engine::UiSystem>(); }
  // UI points (y up); the window's pointer has y down.
  void Pointer(Engine::UiPointerPhase phase, glm::vec2 uiPoint) {
    Ui().PushPointer({0, {uiPoint.x, 1920 - uiPoint.y}, phase, Engine::UiPointerKind::Mouse});
    Ui().ProcessPointerEvents();
  }
  void Down(glm::vec2 p) { Pointer(Engine::UiPointerPhase::Down, p); }
  void Up(glm::vec2 p) { Pointer(Engine::UiPointerPhase::Up, p); }
  void Move(glm::vec2 p) { Pointer(Engine::UiPointerPhase::Move, p); }
  void Click(glm::vec2 p) {
    Down(p);
    Up(p);
  }

  Quarn::Databases::GameProgressionDatabase& Db() { return *Quarn::Core::CommonGameplayFacade::_db(); }
  // Runs frames of 1/60 s.
  void Frames(int count) { runtime.RunFrames(count); }
  float Seconds() { return static_cast<float>(runtime.GetTime().time); }

  TestSupport::TempDir _folder{"cropfire-ui"};
  std::optional<Engine::SaveDatabase> _db;
  // Uninstalls the stores after the runtime below is gone (its scene may still use them).
  struct StoresGuard {
    ~StoresGuard() { Quarn::Databases::SaveStores::Install(nullptr); }
  } _storesGuard;
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();
  Engine::GameObject* canvasObject = nullptr;
};

} // namespace UiKitTest
