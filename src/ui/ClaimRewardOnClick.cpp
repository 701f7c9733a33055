/*
 * Turns one click or press into a paid reward and a scene reload. Claim shows the reward and hands
 * over to one of two coroutines, AfterBunch or PopupClaim, which both end in LoadNextLevel. Two
 * flags, never reset here, keep this single: IsClaimed stops a second claim, and IsRewarded stops
 * a second credit, whether a coroutine or the SceneLoading subscription made in Start asks first.
 */
#include "ui/ClaimRewardOnClick.h"

#include "animations/UiGraphicFade.h"
#include "persistence/GameProgressionDatabase.h"
#include "persistence/Level.h"
#include "persistence/SceneLoader.h"
#include "ui/FlyingUISpawner.h"
#include "utilities/QInput.h"

#include "core/CommonGameplayFacade.h"
#include "core/CoreSettings.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

#include <cmath>
#include <string>

namespace Quarn {

void ClaimRewardOnClick::VisitFields(Engine::FieldVisitor& v) {
  QButtonListener::VisitFields(v);
  v.Field("_isButton", _isButton);
  v.Field("_isBunchEffect", _isBunchEffect);
  v.Field("_showClaimAnimation", _showClaimAnimation);
  v.Field("_showBillAnimation", _showBillAnimation);
  v.Field("_bunchPopup", _bunchPopup);
  v.Field("_body", _body);
  v.Field("_rewardEffect", _rewardEffect);
  v.Field("_popupLabel", _popupLabel);
  v.Field("_popup", _popup);
  v.Field("_rawImage", _rawImage);
}

void ClaimRewardOnClick::OnEnable() {
  // Only a button claim listens to a button (and needs one on its object).
  if (_isButton)
    QButtonListener::OnEnable();
  else
    Core::SmartScript::OnEnable();
}

void ClaimRewardOnClick::Start() {
  // The callback holds a Ref instead of a bare this, so it does nothing if the component is gone
  // when the state fires.
  Engine::Ref<ClaimRewardOnClick> self(this);
  if (auto* machine = Core::CommonGameplayFacade::_stateMachine())
    machine->On<Core::SceneLoading>(
        [self] {
          if (ClaimRewardOnClick* claim = self.Get()) claim->ApplyRewardIfNeeded();
        },
        &GetGameObject());
}

void ClaimRewardOnClick::Update() {
  if (!_isButton && Utilities::QInput::IsMousePressed()) Claim();
}

void ClaimRewardOnClick::OnClick() {
  if (_isButton) Claim();
}

std::int64_t ClaimRewardOnClick::LevelReward() { return Databases::GameProgressionDatabase::CurrentLevelReward(); }

void ClaimRewardOnClick::LoadNextLevel() {
  if (Core::SceneLoader* loader = Core::CommonGameplayFacade::_sceneLoader()) loader->ReloadCurrentScene();
}

void ClaimRewardOnClick::ApplyRewardIfNeeded() {
  if (IsRewarded) return;
  // Set before the credit, so the SceneLoading callback set off by AfterBunch's own reload finds
  // it true and pays nothing more.
  IsRewarded = true;
  if (auto* db = Core::CommonGameplayFacade::_db()) db->CreditReward(LevelReward());
}

void ClaimRewardOnClick::HideBody(bool killTweens) {
  Engine::GameObject* body = _body.Get();
  if (!body) return;
  auto* tweens = Engine::TweenManager::Current();
  for (Engine::UiGraphic* graphic : Animations::UiGraphicFade::Collect(*body, *body)) {
    // A tween still running on the graphic could overwrite the zero alpha, so it is killed first.
    if (killTweens && tweens) tweens->Kill(graphic);
    graphic->SetAlpha(0);
  }
}

void ClaimRewardOnClick::Claim() {
  if (IsClaimed) return;
  // Set before any wait, so further presses during the animation return above.
  IsClaimed = true;
  if (auto* audio = Get<Engine::AudioSource>()) audio->Play();
  const std::string rewardText = "+" + std::to_string(LevelReward());
  if (!_isBunchEffect) {
    StartRoutine(PopupClaim());
    return;
  }
  if (Engine::GameObject* popup = _bunchPopup.Get()) {
    popup->SetActive(true);
    if (auto* text = popup->GetComponentInChildren<Engine::UiText>()) text->SetText(rewardText);
  }
  HideBody(true);
  UI::FlyingUISpawner* spawner = Core::CommonGameplayFacade::_flyingSpawner();
  if (!spawner) {
    Engine::Log::Error("ClaimRewardOnClick on '" + Name() + "': the scene has no FlyingUISpawner; the reward is " +
                       "credited without flying coins");
    // Takes the same ending as a finished bunch; with IsClaimed already set, another press could
    // not move the level on.
    StartRoutine(AfterBunch());
    return;
  }
  glm::vec3 start(0);
  if (Engine::GameObject* body = _body.Get())
    if (auto* rect = body->GetComponent<Engine::RectTransform>()) {
      // The layout is brought up to date before the pivot is read, as the popup was just shown and
      // its text changed. Without a body or RectTransform the start stays at (0, 0).
      GetScene().Service<Engine::UiSystem>().UpdateLayout();
      start = glm::vec3(rect->ScreenPivot(), 0);
    }
  Engine::Ref<ClaimRewardOnClick> self(this);
  // The flight runs in the spawner and may outlast this component, hence the Ref check before
  // AfterBunch starts.
  spawner->SpawnBunch(start, [self] {
    if (ClaimRewardOnClick* claim = self.Get()) claim->StartRoutine(claim->AfterBunch());
  });
}

Engine::Routine ClaimRewardOnClick::AfterBunch() {
  ApplyRewardIfNeeded();
  co_await Engine::WaitSeconds{0.5f};
  LoadNextLevel();
}

Engine::Routine ClaimRewardOnClick::PopupClaim() {
  if (Engine::GameObject* effect = _rewardEffect.Get()) effect->SetActive(true);
  if (_showBillAnimation)
    if (Engine::GameObject* bill = _rawImage.Get()) bill->SetActive(true);
  if (Engine::GameObject* popup = _popup.Get()) popup->SetActive(true);
  if (Engine::UiText* label = _popupLabel.Get()) label->SetText("+" + std::to_string(LevelReward()));
  // With the animation, the credit comes at 0.3 s and the reload at 2.3 s. Without it nothing is
  // credited here: the reload follows at once and the SceneLoading subscription pays.
  if (_showClaimAnimation) {
    HideBody(false);
    co_await Engine::WaitSeconds{0.3f};
    ApplyRewardIfNeeded();
    co_await Engine::WaitSeconds{2.0f};
  }
  LoadNextLevel();
}

} // namespace Quarn
