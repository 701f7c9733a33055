#pragma once
// MenuUI: the start menu. Money buys levels of two boosts, fire power and fire rate; the continue
// button starts the level (a new running state). On its first frame it binds its three buttons and
// shows the stats.
//
// A boost at saved level L (PowerIncreaseLevel / FireRateDecreaseLevel) shows the price of level
// L + 1 (GameplaySettings::CalculateUpgradePrice) and its button is usable exactly while the money
// covers that price. A press raises the level by one, takes that price and saves the boost's
// fraction (upgradePercentPerLevel x whole level / 100: PowerIncreasePercent,
// FireRateDecreasePercent) for the members' damage and reload. The press itself does not check the
// money again: the button's interactivity does. Frame-loop thread only.

#include "progression/MenuUIButton.h"

#include "ui/QButton.h"

#include "engine/scene/Ref.h"

#include <string>

class MenuUI : public Quarn::Core::SmartScript {
public:
  Engine::Ref<MenuUIButton> fireRateIncreaseButton;
  Engine::Ref<MenuUIButton> firePowerIncreaseButton;
  Engine::Ref<Quarn::UI::QButton> continueButton;

  // Prices at the saved levels: the current level's (what a press takes after raising it) and the
  // next one's (what the button shows).
  static float PowerUpgradePrice();
  static float PowerNextUpgradePrice();
  static float FireUpgradePrice();
  static float FireNextUpgradePrice();

  void IncreaseFireRate();
  void IncreasePowerUp();
  void UpdateStats();
  void CheckForDeactivatingButtons();

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
};
