/*
 * Runs the level-up panel: ShowUI opens it and stops scaled time, HideUI gives time back and
 * starts the fade, and Update animates both on unscaled time. The _shown flag gates key presses,
 * the pop and the price checks, while the fade runs on after it is cleared.
 */
#include "progression/UpgradeUI.h"

#include "ammo/Storage.h"
#include "core/CommonGameplayFacade.h"
#include "core/QTime.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Ease.h"

#include <algorithm>
#include <string>

namespace {
constexpr int kPressKeys = 4;
}

void UpgradeUI::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("canvasGroup", canvasGroup);
  v.Field("bulletsCounter", bulletsCounter);
  v.Field("buttons", buttons);
  v.Field("panel", panel);
}

void UpgradeUI::Awake() {
  if (!canvasGroup.Get()) canvasGroup = Engine::Ref<Engine::CanvasGroup>(Get<Engine::CanvasGroup>());
  // _shown is still false here, so HideUI starts no fade; the alpha is set to 0 directly below.
  HideUI();
  _fadeLeft = 0;
  if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
}

void UpgradeUI::ShowUI(int crates) {
  if (Engine::UiText* counter = bulletsCounter.Get()) counter->SetText(std::to_string(crates) + "\nBullets");
  if (Engine::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = 1;
    group->blocksRaycasts = true;
    group->interactable = true;
  }
  Quarn::Core::QTime::SetTimeScale(0);
  _shown = true;
  // Drops a fade still running from the last close; otherwise Update would go on lowering the
  // alpha of the reopened panel.
  _fadeLeft = 0;
  _popTime = 0;
  SetPanelScale(PopFrom);
}

void UpgradeUI::HideUI() {
  if (Engine::CanvasGroup* group = canvasGroup.Get()) {
    group->blocksRaycasts = false;
    group->interactable = false;
  }
  Quarn::Core::QTime::SetTimeScale(1);
  // Only a panel that was showing starts the fade, so a second HideUI does not bring a half-faded
  // panel back to full alpha.
  if (_shown) _fadeLeft = FadeSeconds;
  _shown = false;
}

void UpgradeUI::PressButton(int index) {
  if (!_shown || index < 0 || index >= static_cast<int>(buttons.size())) return;
  if (UpgradeButtonUI* button = buttons[static_cast<std::size_t>(index)].Get()) button->Press();
}

void UpgradeUI::SetPanelScale(float scale) {
  if (Engine::GameObject* card = panel.Get()) card->GetTransform().SetLocalScale(glm::vec3(scale, scale, 1));
}

void UpgradeUI::Update() {
  const float step = Engine::Time::UnscaledDeltaTime();
  if (_fadeLeft > 0) {
    _fadeLeft = std::max(0.0f, _fadeLeft - step);
    // With 0.1 s of the 0.25 s left the alpha is 0.4.
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = _fadeLeft / FadeSeconds;
  }
  if (!_shown) return;
  if (_popTime < PopSeconds) {
    _popTime = std::min(PopSeconds, _popTime + step);
    // OutBack runs past 1 before it settles: a value of 1.1 gives a scale of 0.8 + 0.2 * 1.1 =
    // 1.02, and the end value 1 gives exactly 1.
    const float t = Engine::EaseValue(Engine::Ease::OutBack, _popTime / PopSeconds);
    SetPanelScale(PopFrom + (1 - PopFrom) * t);
  }
  const Storage* storage = Quarn::Core::CommonGameplayFacade::_storage();
  // Without a store the count is 0, which leaves only free offers pressable.
  const int crates = storage ? storage->ProjectilesCount() : 0;
  for (const auto& ref : buttons)
    if (UpgradeButtonUI* button = ref.Get()) button->SetAffordable(crates >= button->Price());
  if (Engine::Input* input = Engine::InputSystem::CurrentInput()) {
    // A press can close the panel, so _shown is tested again before each key; two keys hit in one
    // frame then cannot take two offers.
    for (int i = 0; i < kPressKeys && _shown; ++i)
      if (input->KeyPressed(static_cast<Engine::Key>(static_cast<int>(Engine::Key::Num1) + i))) PressButton(i);
  }
}
