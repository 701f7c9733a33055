/*
 * Moves the saved unlock chain on by one step when the block starts, and plays that step as a
 * filling picture. ChooseItem turns the saved name into an asset; Start sets up the fill from the
 * old progress to the new one and saves the result at once, through Unlock when it reaches 1. The
 * fill is therefore display alone, and cutting it short loses nothing. When it completes,
 * FinishAnimation reads isUnlocked to decide on the announcement and brings in the finish button.
 */
#include "progression/UnlockableItemBlock.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameplaySettings.h"
#include "persistence/GameProgressionDatabase.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace Facade = Quarn::Core::CommonGameplayFacade;

namespace {

bool IsUnlockedMember(Quarn::Databases::GameProgressionDatabase& db, const UnlockableItem& item) {
  // Unlocks are recorded by name for members alone, so an item of another type is reported as not
  // unlocked.
  if (item.GetUnlockableType() != UnlockableType::Member) return false;
  const std::vector<std::string>& members = db.UnlockedMembers();
  return std::find(members.begin(), members.end(), DataAssetName(item.MemberUpgradesSO())) != members.end();
}

void Hide(Engine::Component* component) {
  // Accepts null, and leaves an object that is already inactive untouched.
  if (component && component->GetGameObject().ActiveSelf()) component->GetGameObject().SetActive(false);
}

} // namespace

void UnlockableItemBlock::VisitFields(Engine::FieldVisitor& v) {
  GameStateMachineUser::VisitFields(v);
  v.Field("unlockBack", unlockBack);
  v.Field("unlockFill", unlockFill);
  v.Field("unlockOutline", unlockOutline);
  v.Field("godrays", godrays);
  v.Field("unlockText", unlockText);
  v.Field("finishButton", finishButton);
  v.Field("fillTime", fillTime);
  if (fillTime < 0) v.Reject("fillTime", "seconds, 0 or more");
  v.Field("unlockableItem", unlockableItem);
  v.Field("isUnlocked", isUnlocked);
}

std::string UnlockableItemBlock::FillText(float fill) {
  // A hair below the whole percent so that float sums of exact steps (0.25 + 0.5) do not round up.
  const int percent = static_cast<int>(std::ceil(fill * 100.0f - 1e-3f));
  // A started percent is rounded up: 0.302 gives 30.199 and shows 31%, while 0.75 gives 74.999 and
  // shows 75%. The max keeps a negative fill from showing below 0%.
  return std::to_string(std::max(percent, 0)) + "%";
}

// Returns an empty reference when the database, the settings or the first item is missing. With
// nothing saved yet, it stores the first item's name, so the next start can look it up like any
// other.
UnlockableItemRef UnlockableItemBlock::ChooseItem() {
  Quarn::Databases::GameProgressionDatabase* db = Facade::_db();
  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  if (!db || !settings || !settings->firstUnlockable.Get()) return {};
  const std::string saved = db->UnlockableItem.Value();
  if (saved.empty()) {
    db->UnlockableItem.SetValue(DataAssetName(settings->firstUnlockable.Path()));
    return settings->firstUnlockable;
  }
  for (const UnlockableItemRef& item : settings->unlockables)
    if (item.Get() && DataAssetName(item.Path()) == saved) return item;

  // The saved item is gone from the data: start the chain again at its first member still locked.
  UnlockableItemRef restart = settings->firstUnlockable;
  // Stops at the first item that is not an unlocked member, or at the chain's last item even if
  // that one is unlocked; Start then treats the latter as nothing left to unlock.
  while (restart.Get() && restart.Get()->NextUnlockable() && IsUnlockedMember(*db, *restart.Get()))
    restart = restart.Get()->nextUnlockable;
  Engine::Log::Error("save: UnlockableItem: expected the name of an item of GameplaySettings.unlockables, found \"" +
                     saved + "\"; the unlock chain starts again at \"" + DataAssetName(restart.Path()) + "\"");
  db->UnlockableItem.SetValue(DataAssetName(restart.Path()));
  // The old progress belonged to the item that is gone, so the new one starts from 0.
  db->UnlockableItemProgress.SetValue(0);
  return restart;
}

void UnlockableItemBlock::Start() {
  unlockableItem = ChooseItem();
  Quarn::Databases::GameProgressionDatabase* db = Facade::_db();
  const UnlockableItem* item = unlockableItem.Get();
  // Unlocking the chain's last item leaves its name in the save, so an already unlocked member
  // here means the chain is finished.
  if (item && db && IsUnlockedMember(*db, *item)) item = nullptr;
  if (!item || !db) {
    unlockableItem.Reset();
    // Still needed with nothing to unlock, because it makes the finish button visible and usable.
    FinishAnimation();
    Hide(unlockBack.Get());
    Hide(unlockText.Get());
    Hide(godrays.Get());
    return;
  }

  if (Engine::UiImage* back = unlockBack.Get()) back->sprite = item->Icon();
  if (Engine::UiImage* fill = unlockFill.Get()) fill->sprite = item->Icon();
  if (Engine::UiImage* outline = unlockOutline.Get()) outline->sprite = item->BackIcon();

  const float progress = db->UnlockableItemProgress.Value();
  // For example, progress 0.5 with a step of 0.25 fills from one half to three quarters and saves
  // 0.75.
  const float reached = progress + item->UnlockStep();
  const Engine::Ref<UnlockableItemBlock> self(this);
  const auto alive = [self] { return self.Get() != nullptr; };
  if (Engine::UiImage* fill = unlockFill.Get()) {
    fill->fillAmount = std::clamp(progress, 0.0f, 1.0f);
    const Engine::Ref<Engine::UiImage> image(fill);
    // The target may lie above 1 and is clamped on writing, so a fill heading for 1.25 stands full
    // before the tween ends. The image is held by Ref and checked at each access, since it can go
    // away while the tween runs.
    _fill = Engine::Tweens::To<float>([image] { return image.Get() ? image.Get()->fillAmount : 0.0f; },
                                      [image](const float& value) {
                                        if (Engine::UiImage* target = image.Get())
                                          target->fillAmount = std::clamp(value, 0.0f, 1.0f);
                                      },
                                      reached, fillTime)
                .SetAlive(alive)
                .SetRealTime()
                .OnUpdate([self] {
                  if (UnlockableItemBlock* block = self.Get()) block->UpdateFillText();
                })
                .OnComplete([self] {
                  if (UnlockableItemBlock* block = self.Get()) block->FinishAnimation();
                });
    // Shows the starting percentage at once, before the tween's first update.
    UpdateFillText();
  } else {
    // Without a fill picture there is no tween whose completion would call this.
    FinishAnimation();
  }

  // Saved now, whether or not the fill gets to play out.
  if (reached >= 1)
    Unlock(*item);
  else
    db->UnlockableItemProgress.SetValue(reached);
}

void UnlockableItemBlock::Unlock(const UnlockableItem& item) {
  Quarn::Databases::GameProgressionDatabase* db = Facade::_db();
  if (!db) return;
  if (item.GetUnlockableType() == UnlockableType::Member) {
    const std::string member = DataAssetName(item.MemberUpgradesSO());
    db->UnlockedMembers().push_back(member);
    // The push above changes the list in memory, so the save has to come after it.
    db->SaveMembers();
    db->LastUnlockedMember.SetValue(member);
  }
  if (item.NextUnlockable()) {
    db->UnlockableItem.SetValue(DataAssetName(item.nextUnlockable.Path()));
    // Progress beyond 1 is not carried over: an item that reaches 1.25 leaves its successor at 0.
    db->UnlockableItemProgress.SetValue(0);
  } else {
    // The last item stays selected, with its progress kept above the threshold of 1.
    db->UnlockableItemProgress.SetValue(1.1f);
  }
  // FinishAnimation reads this when the fill completes.
  isUnlocked = true;
}

void UnlockableItemBlock::UpdateFillText() {
  const Engine::UiImage* fill = unlockFill.Get();
  if (Engine::UiText* text = unlockText.Get(); text && fill) text->SetText(FillText(fill->fillAmount));
}

void UnlockableItemBlock::FinishAnimation() {
  if (isUnlocked) {
    if (Engine::UiText* text = unlockText.Get(); text && unlockableItem.Get())
      text->SetText("YOU'VE UNLOCKED\n" + unlockableItem.Get()->ShowName());
    // The casts give the image and the text one common pointer type, which the braced list needs.
    for (Engine::Component* punched :
         {static_cast<Engine::Component*>(unlockBack.Get()), static_cast<Engine::Component*>(unlockText.Get())})
      if (punched)
        Engine::DoPunchScale(punched->GetGameObject().GetTransform(), glm::vec3(0.5f), 0.6f, 1, 0.5f).SetRealTime();
  }
  Engine::CanvasGroup* group = finishButton.Get();
  if (!group) return;
  const Engine::Ref<Engine::CanvasGroup> button(group);
  // Ends an earlier fade so that two do not write the same alpha.
  _fade.Kill();
  // Starts from the group's current alpha, so a partly visible button does not jump. The callbacks
  // hold just the button, not the block.
  _fade = Engine::Tweens::Fade([button] { return button.Get() ? button.Get()->alpha : 1.0f; },
                               [button](const float& alpha) {
                                 if (Engine::CanvasGroup* target = button.Get()) target->alpha = alpha;
                               },
                               1.0f, 0.5f)
              .SetAlive([button] { return button.Get() != nullptr; })
              .SetRealTime()
              .OnComplete([button] {
                if (Engine::CanvasGroup* target = button.Get()) {
                  // Input is enabled here once the fade is complete, not while the button is still
                  // appearing.
                  target->interactable = true;
                  target->blocksRaycasts = true;
                }
              });
}
