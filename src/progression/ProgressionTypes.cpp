#include "progression/ProgressionTypes.h"

#include "progression/GameProgress.h"
#include "progression/LevelXPBar.h"
#include "progression/UpgradeButtonUI.h"
#include "progression/UpgradeUI.h"
#include "progression/UpgradesHandle.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterProgressionTypes() {
  using Engine::ComponentRegistry;
  // Experience.
  ComponentRegistry::Add<GameProgress>("GameProgress");
  ComponentRegistry::Add<LevelXPBar>("LevelXPBar");
  // Level-up offers and their panel.
  ComponentRegistry::Add<UpgradesHandle>("UpgradesHandle");
  ComponentRegistry::Add<UpgradeUI>("UpgradeUI");
  ComponentRegistry::Add<UpgradeButtonUI>("UpgradeButtonUI");
}
