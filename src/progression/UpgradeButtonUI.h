#pragma once
// UpgradeButtonUI: one button of the level-up panel: the offer's icon, its text and its price in
// crates, over a UI button (QButton) on the same object unless `upgradeButton` names another.
//
// Offer() makes the button carry only the offer bound now: every press action bound before is
// dropped, then the press punch (the button's scale punched by PunchScale over PunchSeconds, one
// swing, on real time so that it plays while the game is paused) and the new press are added.
// A price of 0 hides the price tag. SetAffordable turns the button's interactivity, so a press on an
// offer the store no longer covers does nothing. Frame-loop thread only.

#include "ui/QButton.h"

#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <functional>
#include <string>

class UpgradeButtonUI : public Quarn::Core::SmartScript {
public:
  static constexpr float PunchScale = 0.2f;
  static constexpr float PunchSeconds = 0.4f;

  Engine::Ref<Engine::UiImage> upgradeIcon;
  Engine::Ref<Engine::UiText> upgradeText;
  Engine::Ref<Quarn::UI::QButton> upgradeButton;
  Engine::Ref<Engine::UiText> priceText;    // shows the price as "<crate sprite> N"
  Engine::Ref<Engine::GameObject> priceTag; // shown only with a price; the price text's object when not set

  Quarn::UI::QButton* UpgradeButton() const { return upgradeButton.Get(); }
  int Price() const { return _price; }

  // Sets the image's sprite and the text.
  void InitButtonUI(const std::string& icon, const std::string& text);
  void Offer(const std::string& icon, const std::string& text, int price, std::function<void()> press);
  // Shows or hides the whole button (a button without an offer is hidden).
  void SetShown(bool shown);
  void SetAffordable(bool affordable);
  // What a pointer click does: the button's press list, when it is shown and interactive.
  void Press();
  void PunchButton();

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;

private:
  int _price = 0;
  Engine::TweenHandle _punch;
};
