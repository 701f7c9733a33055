#pragma once
// UnlockableItemBlock: the unlock panel of the finish screen. On its first frame it takes the item
// the save is filling (UnlockableItem; a new player starts at the settings' firstUnlockable), fills
// its picture from the saved progress by the item's unlockStep over `fillTime` seconds with the
// percentage written as it goes, and saves the new progress at once (not when the fill ends, so
// leaving the screen early loses nothing). A full picture unlocks the member (its data asset name
// joins UnlockedMembers, LastUnlockedMember is set) and moves the save to the next item of the
// chain at 0, or marks the end of the chain with progress 1.1. When the fill ends the panel says
// "YOU'VE UNLOCKED" with a punch if it unlocked, then fades the leave button in and only then
// makes it usable.
//
// No item (the chain is done, its member is already unlocked, or the settings name none): the
// leave button fades in at once and the picture, text and rays hide.
// A saved name that no item of `unlockables` carries (an item renamed or removed from the data)
// is logged as one error line and the chain starts again from firstUnlockable, skipping the items
// whose members are unlocked already; the progress starts at 0. Members already unlocked are kept.
//
// The tweens count real time (the finish screen may run over a paused game) and stop with the
// panel. Frame-loop thread only.

#include "core/GameStateMachineUser.h"
#include "core/UnlockableItem.h"

#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <string>

class UnlockableItemBlock : public Quarn::Core::GameStateMachineUser {
public:
  Engine::Ref<Engine::UiImage> unlockBack;
  Engine::Ref<Engine::UiImage> unlockFill;
  Engine::Ref<Engine::UiImage> unlockOutline;
  Engine::Ref<Engine::UiImage> godrays;
  Engine::Ref<Engine::UiText> unlockText;
  Engine::Ref<Engine::CanvasGroup> finishButton;
  float fillTime = 2;
  UnlockableItemRef unlockableItem; // chosen on the first frame
  bool isUnlocked = false;

  // Tween callbacks: the fill's percentage text, and the finish step.
  void UpdateFillText();
  void FinishAnimation();

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;

  // "37%" for a fill of 0.365: the fill x 100 rounded up.
  static std::string FillText(float fill);

private:
  UnlockableItemRef ChooseItem();
  void Unlock(const UnlockableItem& item);

  Engine::TweenHandle _fill;
  Engine::TweenHandle _fade;
};
