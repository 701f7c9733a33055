/*
 * Turns crate pick-ups into experience and announces level-ups. Awake publishes this object
 * through the facade slot and binds the store; Start tries the binding again. From then on the
 * store's event drives ProjectilePick, which raises both counters and decides whether to invoke
 * OnLevelUp.
 */
#include "progression/GameProgress.h"

#include "ammo/Storage.h"
#include "core/CommonGameplayFacade.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Quarn::Core {
namespace {
FacadeSlot<GameProgress> gameProgress;
}

GameProgress* CommonGameplayFacade::_gameProgress() {
  // Until Awake has filled the slot, callers are served by a scene search.
  return gameProgress.GetOr([] { return SceneSearch<GameProgress>(); });
}

const LevelSO* CommonGameplayFacade::_levelSO() {
  const GameProgress* progress = _gameProgress();
  return progress ? progress->Level() : nullptr;
}

} // namespace Quarn::Core

void GameProgress::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("levels", levels);
  v.Field("totalXP", totalXP);
  v.Field("levelUpXP", levelUpXP);
}

void GameProgress::Awake() {
  Quarn::Core::gameProgress.Set(this);
  if (!Level())
    Engine::Log::Error("GameProgress on '" + GetGameObject().Name() +
                       "': levels: expected at least one level asset, found none; the squad never levels up");
  BindStorage();
}

void GameProgress::Start() { BindStorage(); }

void GameProgress::BindStorage() {
  // Makes the call from Start do nothing once Awake has bound the store; a second subscription
  // would count each crate twice.
  if (_boundStorage.Get()) return;
  Storage* storage = Quarn::Core::CommonGameplayFacade::_storage();
  if (!storage) return;
  _boundStorage = Engine::Ref<Storage>(storage);
  const Engine::Ref<GameProgress> self(this);
  storage->OnPickedProjectile.Subscribe(*this, [self] {
    if (GameProgress* progress = self.Get()) progress->ProjectilePick();
  });
}

void GameProgress::ProjectilePick() {
  ++totalXP;
  ++levelUpXP;
  const LevelSO* level = Level();
  const Storage* storage = _boundStorage.Get();
  // The counters are already raised here, so points gathered without a level or a store still
  // count.
  if (!level || !storage) return;
  const float need = level->BaseXPToLevelUp();
  if (static_cast<float>(levelUpXP) < need || storage->ProjectilesCount() <= LevelUpStock) return;
  // With a need of 30 and a totalXP of 65, the level is trunc(2.17) = 2. A need of 0 or less
  // cannot be a divisor, so the total itself is the level.
  const int reached = need > 0 ? static_cast<int>(std::trunc(static_cast<float>(totalXP) / need)) : totalXP;
  // Cleared before the event, so listeners already see the new count.
  levelUpXP = 0;
  OnLevelUp.Invoke(reached);
}
