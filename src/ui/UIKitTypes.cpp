/*
 * Fills two name tables in one pass: component classes, which data creates by name, and button
 * methods, which event lists call by name. It has to run before the first scene is loaded, because
 * data is resolved through these names. A new kit component needs its own line here before a scene
 * or template can use it.
 */
#include "ui/UIKitTypes.h"

#include "ui/AddMoneyOnClick.h"
#include "ui/CanvasChild.h"
#include "ui/ClaimRewardOnClick.h"
#include "ui/DotView.h"
#include "ui/FinishScreenSceneLoader.h"
#include "ui/FlyingUISpawner.h"
#include "ui/GameFinishWindowsSwitcher.h"
#include "ui/LabelBase.h"
#include "ui/MoneyLabel.h"
#include "ui/PlayerToFinishFillBar.h"
#include "ui/PurchaseButton.h"
#include "ui/QButton.h"
#include "ui/RandomPhraseLabel.h"
#include "ui/RewardLabel.h"
#include "ui/SafeZoneOffsetY.h"
#include "ui/SetActivityOnGameState.h"
#include "ui/ShowDebugConsoleOnClick.h"
#include "ui/ShowWhenSceneHas.h"
#include "ui/SpriteButton.h"
#include "ui/SwitchOff.h"
#include "ui/Tutorial.h"
#include "ui/Window.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EventList.h"

namespace Quarn::UI {

void RegisterUIKitTypes() {
  using Engine::ComponentRegistry;
  // The string is what data files store, so changing it breaks the files that use it, while the
  // C++ class can be renamed freely.
  ComponentRegistry::Add<QButton>("QButton");
  ComponentRegistry::Add<ShowDebugConsoleOnClick>("ShowDebugConsoleOnClick");
  ComponentRegistry::Add<SpriteButton>("SpriteButton");
  ComponentRegistry::Add<PurchaseButton>("PurchaseButton");
  ComponentRegistry::Add<AddMoneyOnClick>("AddMoneyOnClick");
  // LabelBase is not registered because its GetText is pure virtual and it cannot be created; only
  // its concrete labels are.
  ComponentRegistry::Add<FPSLabel>("FPSLabel");
  ComponentRegistry::Add<LevelLabel>("LevelLabel");
  ComponentRegistry::Add<MoneyLabel>("MoneyLabel");
  ComponentRegistry::Add<PlayerToFinishFillBar>("PlayerToFinishFillBar");
  ComponentRegistry::Add<Dot>("Dot");
  ComponentRegistry::Add<RandomPhraseLabel>("RandomPhraseLabel");
  ComponentRegistry::Add<FlyingUISpawner>("FlyingUISpawner");
  ComponentRegistry::Add<FlyingUIIcon>("FlyingUIIcon");
  ComponentRegistry::Add<FlyingUIPoolMember>("FlyingUIPoolMember");
  ComponentRegistry::Add<ClaimRewardOnClick>("ClaimRewardOnClick");
  ComponentRegistry::Add<GoNextLevelOnClick>("GoNextLevelOnClick");
  ComponentRegistry::Add<ReloadCurrentLevelOnClick>("ReloadCurrentLevelOnClick");
  ComponentRegistry::Add<GoRecentLevelOnClick>("GoRecentLevelOnClick");
  ComponentRegistry::Add<LoadLevelOnClick>("LoadLevelOnClick");
  ComponentRegistry::Add<GameFinishWindowsSwitcher>("GameFinishWindowsSwitcher");
  ComponentRegistry::Add<RewardLabel>("RewardLabel");
  // Screen helpers.
  ComponentRegistry::Add<Tutorial>("Tutorial");
  ComponentRegistry::Add<Window>("Window");
  ComponentRegistry::Add<SetActivityOnGameState>("SetActivityOnGameState");
  ComponentRegistry::Add<SwitchOff>("SwitchOff");
  ComponentRegistry::Add<SafeZoneOffsetY>("SafeZoneOffsetY");
  ComponentRegistry::Add<ShowWhenSceneHas>("ShowWhenSceneHas");
  ComponentRegistry::Add<CanvasChild>("CanvasChild");

  // The extra bool is the type of the argument passed to SetInteractive; the three actions below
  // take none.
  Engine::Actions::Method<QButton, bool>("QButton.SetInteractive", &QButton::SetInteractive);
  // This only sets the flag to true and no action here clears it, so after one call Clicked is
  // raised on the pointer down instead of the click.
  Engine::Actions::Method<QButton>("QButton.SetPointerDownAsClick", &QButton::SetPointerDownAsClick);
  Engine::Actions::Method<SpriteButton>("SpriteButton.SetPressed", &SpriteButton::SetPressed);
  Engine::Actions::Method<SpriteButton>("SpriteButton.SetReleased", &SpriteButton::SetReleased);
}

} // namespace Quarn::UI
