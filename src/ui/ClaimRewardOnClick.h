#pragma once
// ClaimRewardOnClick: the win window's claim of the level's money reward.
//
// With `_isButton` the QButton on its own object claims; without, any press that begins anywhere
// on the screen does (QInput::IsMousePressed, checked in Update). Claim() runs once:
//   bunch claim (`_isBunchEffect`): `_bunchPopup` is shown with its first text reading "+<reward>",
//       every UI graphic under `_body` has its tweens killed and its alpha set to 0, and the
//       scene's FlyingUISpawner flies a bunch from `_body`'s screen position into the money
//       counter. When the bunch is done the reward is credited, and 0.5 s (game time) later the
//       gameplay scene reloads. A scene without a spawner logs it and credits at once.
//   popup claim: `_rewardEffect`, with `_showBillAnimation` also `_rawImage`, then `_popup` are
//       shown, `_popupLabel` reads "+<reward>". With `_showClaimAnimation` the graphics under
//       `_body` get alpha 0, the reward is credited 0.3 s later and the reload comes 2 s after
//       that; without it the reload is at once.
// The reward is credited exactly once per scene (ApplyRewardIfNeeded: IsRewarded guards it): on
// its first frame (Start) the component subscribes ApplyRewardIfNeeded to the SceneLoading state,
// so leaving the level scene in any way (a reload mid-flight included) credits what is still owed
// before the scene goes. A component that never had its first frame (its window never opened)
// credits nothing. The reward is the level's (Gameplay::Level::Reward; WinReward for the saved
// passed-level count in a scene without a Level). A claim plays the AudioSource on its object,
// when it has one. The progression database credits it (GameProgressionDatabase::CreditReward):
// the money and the reward the win saved as owed change in one transaction, so a kill at any
// moment leaves the reward either owed (credited at the next start) or in the money, never both.
// Frame-loop thread only.

#include "ui/QButtonListener.h"

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <cstdint>

namespace Engine {
class GameObject;
class UiText;
} // namespace Engine

namespace Quarn {

class ClaimRewardOnClick : public UI::QButtonListener {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnClick() override;

  void Claim();
  void ApplyRewardIfNeeded();
  // Reloads the gameplay scene through the shared scene loader (the level switcher picks the level).
  static void LoadNextLevel();
  // The money the claim credits in the current scene.
  static std::int64_t LevelReward();

  bool IsRewarded = false;
  bool IsClaimed = false;

private:
  Engine::Routine AfterBunch();
  Engine::Routine PopupClaim();
  void HideBody(bool killTweens);

  bool _isButton = true;
  bool _isBunchEffect = true;
  bool _showClaimAnimation = false;
  bool _showBillAnimation = false;
  Engine::Ref<Engine::GameObject> _bunchPopup;
  Engine::Ref<Engine::GameObject> _body;
  Engine::Ref<Engine::GameObject> _rewardEffect;
  Engine::Ref<Engine::UiText> _popupLabel;
  Engine::Ref<Engine::GameObject> _popup;
  Engine::Ref<Engine::GameObject> _rawImage;
};

} // namespace Quarn
