#include "progression/ProgressionTypes.h"

#include "progression/CharacterItemUI.h"
#include "progression/CharactersMenu.h"
#include "progression/GameProgress.h"
#include "progression/LevelXPBar.h"
#include "progression/MenuUI.h"
#include "progression/MenuUIButton.h"
#include "progression/PowerText.h"
#include "progression/UnlockableItemBlock.h"
#include "progression/UpgradeButtonUI.h"
#include "progression/UpgradeUI.h"
#include "progression/UpgradesHandle.h"

#include "core/UnlockableItem.h"
#include "engine/data/ResourceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Runtime.h"
#include "progression/Upgrades.h"

void RegisterProgressionTypes() {
  using Engine::ComponentRegistry;
  // An unlock's memberUpgradesSO (a path the core keeps) must load as a member's offer; a read
  // with no running game (no store to look in) leaves it to the unlock panel.
  UnlockableItem::SetMemberOfferCheck([](const std::string& path) {
    return !Engine::Runtime::Current() || Engine::CurrentResources().Load<MemberUpgrades>(path).Ok();
  });
  // Experience.
  ComponentRegistry::Add<GameProgress>("GameProgress");
  ComponentRegistry::Add<LevelXPBar>("LevelXPBar");
  // Level-up offers and their panel.
  ComponentRegistry::Add<UpgradesHandle>("UpgradesHandle");
  ComponentRegistry::Add<UpgradeUI>("UpgradeUI");
  ComponentRegistry::Add<UpgradeButtonUI>("UpgradeButtonUI");
  // Member unlocks, the members gallery and the start menu.
  ComponentRegistry::Add<UnlockableItemBlock>("UnlockableItemBlock");
  ComponentRegistry::Add<CharactersMenu>("CharactersMenu");
  ComponentRegistry::Add<CharacterItemUI>("CharacterItemUI");
  ComponentRegistry::Add<MenuUI>("MenuUI");
  ComponentRegistry::Add<MenuUIButton>("MenuUIButton");
  ComponentRegistry::Add<PowerText>("PowerText");
  Engine::Actions::Method<PowerText, int>("PowerText.UpdatePowerText", &PowerText::UpdatePowerText);
  Engine::Actions::Method<CharactersMenu>("CharactersMenu.OpenWindow", &CharactersMenu::OpenWindow);
  Engine::Actions::Method<CharactersMenu>("CharactersMenu.CloseWindow", &CharactersMenu::CloseWindow);
}
