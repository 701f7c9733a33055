#include "persistence/GameProgressionDatabase.h"

#include "utilities/QMath.h"

#include "core/CommonGameplayFacade.h"
#include "core/LazySugar.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace Quarn::Core {

namespace {
FacadeSlot<Databases::GameProgressionDatabase> database;
}

Databases::GameProgressionDatabase* CommonGameplayFacade::_db() {
  return database.GetOr([] { return LazySugar::FindLazy<Databases::GameProgressionDatabase>(); });
}

} // namespace Quarn::Core

namespace Quarn::Databases {

GameProgressionDatabase::GameProgressionDatabase()
    : Money(0.0f, [] { return static_cast<float>(SaveStores::Check(SaveStores::Preferences().GetInt(MoneyKey, 0))); }) {
}

std::vector<std::string>& GameProgressionDatabase::UnlockedMembers() {
  auto& store = SaveStores::KeyValues();
  if (store.Exists(UnlockedMembersKey)) {
    _UnlockedMembers = SaveStores::Check(store.Load<std::vector<std::string>>(UnlockedMembersKey));
  } else {
    _UnlockedMembers.clear();
    SaveMembers();
  }
  return _UnlockedMembers;
}

void GameProgressionDatabase::SaveMembers() {
  SaveStores::Check(SaveStores::KeyValues().Save(UnlockedMembersKey, _UnlockedMembers));
}

void GameProgressionDatabase::SaveMoney(float) {
  SaveStores::Check(SaveStores::Preferences().SetInt(MoneyKey, Utilities::QMath::Round(Money.Value())));
}

float GameProgressionDatabase::TimeElapsedFromSceneLoad() const {
  return static_cast<float>(Engine::Time::Now()) - _timeOfSceneLoad;
}

void GameProgressionDatabase::OnEnable() {
  GameStateMachineUser::OnEnable();
  _saveMoney = Money.Changed.Subscribe(*this, [this](float value) { SaveMoney(value); });
  _timeOfSceneLoad = static_cast<float>(Engine::Time::Now());
}

void GameProgressionDatabase::OnDisable() {
  GameStateMachineUser::OnDisable();
  Money.Changed.Unsubscribe(_saveMoney);
  _saveMoney = {};
}

void GameProgressionDatabase::OnGameWin() {
  CompletedLevelsPerSession.SetValue(CompletedLevelsPerSession.Value() + 1);
  PassedLevels.SetValue(PassedLevels.Value() + 1);
}

void GameProgressionDatabase::ResetLevelsPerSession() {
  if (GameProgressionDatabase* db = Core::LazySugar::FindLazy<GameProgressionDatabase>()) {
    db->CompletedLevelsPerSession.SetValue(0);
    return;
  }
  // No database can be found or made (lazy creation off): the session still starts from zero.
  DataContainer<std::int32_t>("CompletedLevelsPerSession", 0, true, true).SetValue(0);
}

void GameProgressionDatabase::Clear() {
  auto& store = SaveStores::KeyValues();
  SaveStores::Check(store.Save<std::int32_t>("ReloadsCount", 0));
  SaveStores::Check(store.Save<std::int32_t>("CompletedLevelsPerSession", 0));
  SaveStores::Check(store.Save<std::int32_t>("PassedLevels", 0));
  SaveStores::Check(store.Save<std::int32_t>("LastSceneNumber", 1));
  SaveStores::Check(store.Save<float>("PowerIncreaseLevel", 0.0f));
  SaveStores::Check(store.Save<float>("FireRateDecreaseLevel", 0.0f));
  SaveStores::Check(store.Save<float>("UnlockableItemProgress", 0.0f));
  SaveStores::Check(store.Save<std::string>("UnlockableItem", ""));
  SaveStores::Check(store.Save<std::string>("LastUnlockedMember", ""));
  SaveStores::Check(store.Save(UnlockedMembersKey, std::vector<std::string>{}));
  SaveStores::Check(SaveStores::Preferences().SetInt(MoneyKey, 0));
}

void GameProgressionDatabase::ApplicationQuit() {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  if (!runtime || !SaveStores::IsOpen()) return;
  for (GameProgressionDatabase* db : runtime->ActiveScene().FindAll<GameProgressionDatabase>()) db->SaveMoney();
}

} // namespace Quarn::Databases
