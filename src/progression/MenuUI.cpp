/*
 * Sells levels of two saved boosts and keeps the buttons and the derived fractions in step with
 * the save. A press runs Buy, which writes the level and the money, then UpdateStats, which
 * recomputes both fractions, redraws both buttons and ends with the check of what the money
 * covers. Levels and money live in the database, and the menu itself holds just widget references.
 * Both boosts share the same helpers, told apart by a pointer to the database member that holds
 * the level.
 */
#include "progression/MenuUI.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameState.h"
#include "core/GameStateMachine.h"
#include "core/GameplaySettings.h"
#include "persistence/GameProgressionDatabase.h"

#include "engine/scene/FieldVisitor.h"

#include <cmath>
#include <cstdint>

namespace Facade = Quarn::Core::CommonGameplayFacade;
using Quarn::Databases::DataContainer;

namespace {

// Without settings the price is 0, so the callers need no null check of their own.
float PriceAt(float level) {
  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  return settings ? settings->CalculateUpgradePrice(level) : 0;
}
// The argument selects which level field to read; without a database the level reads as 0.
float SavedLevel(DataContainer<float> Quarn::Databases::GameProgressionDatabase::*level) {
  Quarn::Databases::GameProgressionDatabase* db = Facade::_db();
  return db ? (db->*level).Value() : 0;
}
constexpr auto kPower = &Quarn::Databases::GameProgressionDatabase::PowerIncreaseLevel;
constexpr auto kFire = &Quarn::Databases::GameProgressionDatabase::FireRateDecreaseLevel;

// Raises the saved level by one and takes the price of the new level.
void Buy(DataContainer<float> Quarn::Databases::GameProgressionDatabase::*level) {
  Quarn::Databases::GameProgressionDatabase* db = Facade::_db();
  if (!db) return;
  (db->*level).SetValue((db->*level).Value() + 1);
  // The level is read back after being raised, so the charge matches the price shown: at level 3
  // the button shows PriceAt(4), Buy stores 4 and takes PriceAt(4). The cast drops any fraction,
  // as Show does when it prints the price.
  db->AddMoney(-static_cast<std::int64_t>(PriceAt((db->*level).Value())));
}

// Button and texts are each optional; a missing one is skipped.
void Show(MenuUIButton* button, float level, float nextPrice) {
  if (!button) return;
  if (Engine::UiText* text = button->LevelText()) text->SetText("LEVEL " + std::to_string(static_cast<int>(level)));
  if (Engine::UiText* text = button->PriceText())
    text->SetText(std::to_string(static_cast<std::int64_t>(nextPrice)) + " <sprite name=\"coin\">");
}

} // namespace

float MenuUI::PowerUpgradePrice() { return PriceAt(SavedLevel(kPower)); }
float MenuUI::PowerNextUpgradePrice() { return PriceAt(SavedLevel(kPower) + 1); }
float MenuUI::FireUpgradePrice() { return PriceAt(SavedLevel(kFire)); }
float MenuUI::FireNextUpgradePrice() { return PriceAt(SavedLevel(kFire) + 1); }

void MenuUI::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("fireRateIncreaseButton", fireRateIncreaseButton);
  v.Field("firePowerIncreaseButton", firePowerIncreaseButton);
  v.Field("continueButton", continueButton);
}

void MenuUI::Start() {
  const Engine::Ref<MenuUI> self(this);
  // Takes the handler as a member pointer so both boost buttons share one binding. The menu is
  // resolved at click time, and a press after it is gone does nothing.
  const auto bind = [&](MenuUIButton* button, void (MenuUI::*press)()) {
    if (!button || !button->Button()) return;
    button->Button()->Clicked.AddListener([self, press] {
      if (MenuUI* menu = self.Get()) (menu->*press)();
    });
  };
  bind(fireRateIncreaseButton.Get(), &MenuUI::IncreaseFireRate);
  bind(firePowerIncreaseButton.Get(), &MenuUI::IncreasePowerUp);
  if (Quarn::UI::QButton* button = continueButton.Get())
    button->Clicked.AddListener([] {
      if (Quarn::Core::GameStateMachine* machine = Facade::_stateMachine()) machine->Push<Quarn::Core::RunningState>();
    });
  // Besides filling the texts, this rewrites the saved fractions, so a changed
  // upgradePercentPerLevel takes effect here and not just at the next purchase.
  UpdateStats();
}

void MenuUI::UpdateStats() {
  Quarn::Databases::GameProgressionDatabase* db = Facade::_db();
  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  if (!db) return;
  const float percent = settings ? settings->upgradePercentPerLevel : 0;
  const float power = db->PowerIncreaseLevel.Value();
  const float fire = db->FireRateDecreaseLevel.Value();
  // The floor makes a partial level count for nothing: at 5 percent per level, 3.7 gives 5 x 3 /
  // 100 = 0.15.
  db->PowerIncreasePercent.SetValue(percent * std::floor(power) / 100);
  db->FireRateDecreasePercent.SetValue(percent * std::floor(fire) / 100);
  Show(firePowerIncreaseButton.Get(), power, PowerNextUpgradePrice());
  Show(fireRateIncreaseButton.Get(), fire, FireNextUpgradePrice());
  // Both buttons are checked after either purchase, because the money is shared and buying one
  // boost can put the other out of reach.
  CheckForDeactivatingButtons();
}

void MenuUI::CheckForDeactivatingButtons() {
  Quarn::Databases::GameProgressionDatabase* db = Facade::_db();
  if (!db) return;
  // Money equal to the price is enough, since the comparisons below use >=.
  const auto money = static_cast<double>(db->Money.Value());
  if (MenuUIButton* power = firePowerIncreaseButton.Get(); power && power->Button())
    power->Button()->SetInteractive(money >= PowerNextUpgradePrice());
  if (MenuUIButton* fire = fireRateIncreaseButton.Get(); fire && fire->Button())
    fire->Button()->SetInteractive(money >= FireNextUpgradePrice());
}

void MenuUI::IncreasePowerUp() {
  Buy(kPower);
  UpdateStats();
}

void MenuUI::IncreaseFireRate() {
  Buy(kFire);
  UpdateStats();
}
