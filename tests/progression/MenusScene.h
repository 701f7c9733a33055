#pragma once
// Shared by the unlock panel, gallery and start menu tests: the UI kit fixture (tweens, UI, a save
// in a temporary folder) with gameplay settings made in code, a chain of unlockable items made in
// code, and builders for the unlock panel and the gallery entries.

#include "../ui/UiKitFixture.h"

#include "core/GameplaySettings.h"
#include "core/UnlockableItem.h"
#include "game/GameTypes.h"
#include "progression/UnlockableItemBlock.h"

#include "engine/data/ResourceStore.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace MenusTest {

class MenusScene : public UiKitTest::UiKitFixture {
protected:
  MenusScene() {
    RegisterGameTypes();
    // The layers and loaders the shipped templates need.
    EXPECT_TRUE(Engine::Platform::Install(runtime, Engine::PlatformOptions{true}).Ok());
    settings = std::make_shared<Quarn::Core::GameplaySettings>();
    Engine::ResourceStore::Of(runtime).SetSingleton<Quarn::Core::GameplaySettings>(settings);
  }

  // Items named `names` (assets/unlocks/<name>.json) for the members member_<name>, each leading to
  // the next; the first is the chain's start and all are listed.
  void Chain(const std::vector<std::string>& names, float step) {
    UnlockableItemRef next;
    std::vector<UnlockableItemRef> items;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
      auto item = std::make_shared<UnlockableItem>();
      item->unlockStep = step;
      item->icon = "member_" + *name;
      item->backIcon = "silhouette_" + *name;
      item->showName = "The " + *name;
      item->memberUpgradesSO = "assets/upgrades/member_" + *name + ".json";
      item->nextUnlockable = next;
      next = UnlockableItemRef("assets/unlocks/" + *name + ".json", item);
      items.insert(items.begin(), next);
    }
    settings->firstUnlockable = items.empty() ? UnlockableItemRef() : items.front();
    settings->unlockables = items;
  }

  // The panel with picture, fill, outline, rays, text and a leave button faded out, made in one
  // batch as a scene load makes it; it starts on the next frame.
  UnlockableItemBlock& Panel(float fillTime = 2) {
    scene.BeginBatch();
    Engine::GameObject& root = Box("Unlock panel", {0, 0}, {1080, 1920});
    auto& made = root.AddComponent<UnlockableItemBlock>();
    made.fillTime = fillTime;
    made.unlockBack = Engine::Ref<Engine::UiImage>(&Image("Back", {340, 900}, {400, 400}, &root));
    Engine::UiImage& fill = Image("Fill", {340, 900}, {400, 400}, &root);
    fill.type = Engine::UiImageType::Filled;
    fill.fillMethod = Engine::UiFillMethod::Vertical;
    made.unlockFill = Engine::Ref<Engine::UiImage>(&fill);
    made.unlockOutline = Engine::Ref<Engine::UiImage>(&Image("Outline", {340, 900}, {400, 400}, &root));
    made.godrays = Engine::Ref<Engine::UiImage>(&Image("Rays", {140, 700}, {800, 800}, &root));
    made.unlockText = Engine::Ref<Engine::UiText>(&Text("Text", {140, 700}, {800, 160}, &root));
    Engine::GameObject& button = Box("Leave", {340, 300}, {400, 160}, &root);
    auto& group = button.AddComponent<Engine::CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    made.finishButton = Engine::Ref<Engine::CanvasGroup>(&group);
    scene.EndBatch(true);
    panel = &made;
    return made;
  }

  std::string PanelText() { return panel->unlockText.Get()->Text(); }
  Engine::CanvasGroup& LeaveButton() { return *panel->finishButton.Get(); }

  std::shared_ptr<Quarn::Core::GameplaySettings> settings;
  UnlockableItemBlock* panel = nullptr;
};

} // namespace MenusTest
