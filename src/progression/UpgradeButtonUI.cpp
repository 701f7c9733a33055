/*
 * Fills one offer button and turns a press into the bound action. Offer stores the price, sets the
 * visuals and rebuilds the click listeners; later SetAffordable calls decide whether a press gets
 * through, and Press sends a key press down the same Clicked list as a pointer click.
 */
#include "progression/UpgradeButtonUI.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

void UpgradeButtonUI::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("upgradeIcon", upgradeIcon);
  v.Field("upgradeText", upgradeText);
  v.Field("upgradeButton", upgradeButton);
  v.Field("priceText", priceText);
  v.Field("priceTag", priceTag);
}

void UpgradeButtonUI::Awake() {
  if (!upgradeButton.Get()) upgradeButton = Engine::Ref<Quarn::UI::QButton>(Get<Quarn::UI::QButton>());
}

void UpgradeButtonUI::InitButtonUI(const std::string& icon, const std::string& text) {
  if (Engine::UiImage* image = upgradeIcon.Get()) image->sprite = icon;
  if (Engine::UiText* label = upgradeText.Get()) label->SetText(text);
}

void UpgradeButtonUI::Offer(const std::string& icon, const std::string& text, int price, std::function<void()> press) {
  InitButtonUI(icon, text);
  _price = price;
  Engine::GameObject* tag = priceTag.Get();
  if (Engine::UiText* label = priceText.Get()) {
    label->SetText(price > 0 ? "<sprite name=\"crate\"> " + std::to_string(price) : "");
    // Without a separate tag object the label's own object is switched, so a free offer hides the
    // text itself.
    if (!tag) tag = &label->GetGameObject();
  }
  if (tag && tag->ActiveSelf() != (price > 0)) tag->SetActive(price > 0);
  SetShown(true);
  Quarn::UI::QButton* button = upgradeButton.Get();
  if (!button) return;
  button->Clicked.RemoveAllListeners();
  // The listener holds a Ref and looks the object up at press time, so it does nothing once the
  // Ref no longer resolves.
  const Engine::Ref<UpgradeButtonUI> self(this);
  button->Clicked.AddListener([self] {
    if (UpgradeButtonUI* owner = self.Get()) owner->PunchButton();
  });
  // Added after the punch listener, because the action may hide the panel.
  button->Clicked.AddListener(std::move(press));
  SetAffordable(true);
}

void UpgradeButtonUI::SetShown(bool shown) {
  if (GetGameObject().ActiveSelf() != shown) GetGameObject().SetActive(shown);
}

void UpgradeButtonUI::SetAffordable(bool affordable) {
  if (Quarn::UI::QButton* button = upgradeButton.Get()) button->SetInteractive(affordable);
}

void UpgradeButtonUI::Press() {
  Quarn::UI::QButton* button = upgradeButton.Get();
  // Invoke would run the listeners regardless, so the interactive and active checks a click
  // depends on are made here.
  if (!button || !button->IsInteractive() || !GetGameObject().ActiveInHierarchy()) return;
  button->Clicked.Invoke();
}

void UpgradeButtonUI::PunchButton() {
  // A punch still swinging ends first, back at the button's own scale.
  _punch.Kill(true);
  _punch = Engine::DoPunchScale(GetGameObject().GetTransform(), glm::vec3(PunchScale), PunchSeconds, 1, 1);
  _punch.SetRealTime();
}
