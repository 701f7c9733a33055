#include "persistence/GameProgressionDatabase.h"

#include "persistence/Level.h"

#include "utilities/QMath.h"

#include "core/CommonGameplayFacade.h"
#include "core/CoreSettings.h"
#include "core/LazySugar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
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

namespace {

std::int32_t Increment(std::int32_t count) {
  return count == std::numeric_limits<std::int32_t>::max() ? count : count + 1;
}

} // namespace

GameProgressionDatabase::GameProgressionDatabase()
    : Money(0, [] { return SaveStores::Report(SaveStores::Preferences().GetInt64OrReset(MoneyKey, 0)).value_or(0); }) {}

std::vector<std::string>& GameProgressionDatabase::UnlockedMembers() {
  auto& store = SaveStores::KeyValues();
  if (auto members = SaveStores::Report(store.LoadOrReset<std::vector<std::string>>(UnlockedMembersKey, {}))) {
    _UnlockedMembers = std::move(*members);
    if (!store.Exists(UnlockedMembersKey)) SaveMembers();
  }
  return _UnlockedMembers;
}

void GameProgressionDatabase::SaveMembers() {
  SaveStores::Report(SaveStores::KeyValues().Save(UnlockedMembersKey, _UnlockedMembers));
}

void GameProgressionDatabase::SaveMoney(std::int64_t) {
  SaveStores::Report(SaveStores::Preferences().SetInt64(MoneyKey, Money.Value()));
}

void GameProgressionDatabase::AddMoney(std::int64_t amount) {
  Money.SetValue(Utilities::QMath::SaturatingAdd(Money.Value(), amount));
}

void GameProgressionDatabase::CreditReward(std::int64_t reward) {
  SaveStores::Atomically([&] {
    AddMoney(reward);
    const std::int64_t owed = OwedReward();
    if (owed > 0)
      SaveStores::Report(SaveStores::Preferences().SetInt64(OwedRewardKey, std::max<std::int64_t>(0, owed - reward)));
  });
}

std::int64_t GameProgressionDatabase::CurrentLevelReward() {
  if (Gameplay::Level* level = Core::CommonGameplayFacade::_level()) return level->Reward();
  int passed = 0;
  if (GameProgressionDatabase* db = Core::CommonGameplayFacade::_db()) passed = db->PassedLevels.Value();
  return std::llround(Core::CoreSettings::OrDefaults().winReward.GetRewardForCurrentLevel(passed));
}

std::int64_t GameProgressionDatabase::OwedReward() {
  return SaveStores::Report(SaveStores::Preferences().GetInt64OrReset(OwedRewardKey, 0)).value_or(0);
}

void GameProgressionDatabase::CreditOwedReward() {
  const std::int64_t owed = OwedReward();
  if (owed <= 0) return;
  SaveStores::Atomically([&] {
    auto& preferences = SaveStores::Preferences();
    const std::int64_t money = SaveStores::Report(preferences.GetInt64OrReset(MoneyKey, 0)).value_or(0);
    SaveStores::Report(preferences.SetInt64(MoneyKey, Utilities::QMath::SaturatingAdd(money, owed)));
    SaveStores::Report(preferences.SetInt64(OwedRewardKey, 0));
  });
}

float GameProgressionDatabase::TimeElapsedFromSceneLoad() const {
  return static_cast<float>(Engine::Time::Now()) - _timeOfSceneLoad;
}

void GameProgressionDatabase::OnEnable() {
  GameStateMachineUser::OnEnable();
  _saveMoney = Money.Changed.Subscribe(*this, [this](std::int64_t value) { SaveMoney(value); });
  _timeOfSceneLoad = static_cast<float>(Engine::Time::Now());
}

void GameProgressionDatabase::OnDisable() {
  GameStateMachineUser::OnDisable();
  Money.Changed.Unsubscribe(_saveMoney);
  _saveMoney = {};
}

void GameProgressionDatabase::OnGameWin() {
  SaveStores::Atomically([this] {
    CompletedLevelsPerSession.Update(Increment);
    PassedLevels.Update(Increment);
    // The reward the claim will credit, for the count the win has just raised.
    const std::int64_t owed = Utilities::QMath::SaturatingAdd(OwedReward(), CurrentLevelReward());
    SaveStores::Report(SaveStores::Preferences().SetInt64(OwedRewardKey, owed));
  });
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
  SaveStores::Report(store.Save<std::int32_t>("ReloadsCount", 0));
  SaveStores::Report(store.Save<std::int32_t>("CompletedLevelsPerSession", 0));
  SaveStores::Report(store.Save<std::int32_t>("PassedLevels", 0));
  SaveStores::Report(store.Save<std::int32_t>("LastSceneNumber", 1));
  SaveStores::Report(store.Save<float>("PowerIncreaseLevel", 0.0f));
  SaveStores::Report(store.Save<float>("FireRateDecreaseLevel", 0.0f));
  SaveStores::Report(store.Save<float>("UnlockableItemProgress", 0.0f));
  SaveStores::Report(store.Save<std::string>("UnlockableItem", ""));
  SaveStores::Report(store.Save<std::string>("LastUnlockedMember", ""));
  SaveStores::Report(store.Save(UnlockedMembersKey, std::vector<std::string>{}));
  SaveStores::Report(SaveStores::Preferences().SetInt64(MoneyKey, 0));
  SaveStores::Report(SaveStores::Preferences().SetInt64(OwedRewardKey, 0));
}

void GameProgressionDatabase::ApplicationQuit() noexcept {
  // The last chance to keep the money: nothing may stop the quit, not even a bug below.
  try {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (!runtime || !SaveStores::IsOpen()) return;
    for (GameProgressionDatabase* db : runtime->ActiveScene().FindAll<GameProgressionDatabase>()) db->SaveMoney();
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string("Saving the money at quit failed: ") + error.what());
  } catch (...) {
    Engine::Log::Error("Saving the money at quit failed");
  }
}

} // namespace Quarn::Databases
