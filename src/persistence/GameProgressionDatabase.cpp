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

// A saved integer of the preference store, 0 when it cannot be read. Only a failure is reported: a
// read that works says nothing about saving (a full disk still reads).
std::int64_t ReadPreference(const char* key) {
  auto value = SaveStores::Preferences().GetInt64OrReset(key, 0);
  if (value.Ok()) return value.Value();
  SaveStores::Report(Engine::Result<void>(Engine::Failure{value.Error()}));
  return 0;
}

// Stays at the maximum instead of overflowing: 4 becomes 5, but 2147483647 remains 2147483647.
std::int32_t Increment(std::int32_t count) {
  return count == std::numeric_limits<std::int32_t>::max() ? count : count + 1;
}

} // namespace

GameProgressionDatabase::GameProgressionDatabase()
    : Money(0, [] { return SaveStores::Report(SaveStores::Preferences().GetInt64OrReset(MoneyKey, 0)).value_or(0); }) {}

std::vector<std::string>& GameProgressionDatabase::UnlockedMembers() {
  auto& store = SaveStores::KeyValues();
  // When the read fails, the list from the last successful read is returned unchanged. A
  // successful read replaces the whole list, so names added but not yet passed to SaveMembers are
  // lost at the next call.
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
  auto& preferences = SaveStores::Preferences();
  if (!_owedReward) {
    SaveStores::Report(preferences.SetInt64(MoneyKey, Money.Value()));
    return;
  }
  // The money and what is still owed go together, or a credited reward could be credited again.
  SaveStores::Atomically([&] {
    SaveStores::Report(preferences.SetInt64(MoneyKey, Money.Value()));
    SaveStores::Report(preferences.SetInt64(OwedRewardKey, *_owedReward));
  });
}

void GameProgressionDatabase::AddMoney(std::int64_t amount) {
  // Only the 64-bit range limits the sum, so spending 80 from 50 gives -30; a caller that must not
  // go below zero has to check first.
  Money.SetValue(Utilities::QMath::SaturatingAdd(Money.Value(), amount));
}

std::int64_t GameProgressionDatabase::OwedNow() { return _owedReward ? *_owedReward : OwedReward(); }

void GameProgressionDatabase::CreditReward(std::int64_t reward) {
  _owedReward = std::max<std::int64_t>(0, OwedNow() - reward);
  const std::int64_t before = Money.Value();
  AddMoney(reward); // saved with what is owed (SaveMoney) while the database is enabled
  if (Money.Value() == before && IsEnabled()) SaveMoney();
}

std::int64_t GameProgressionDatabase::CurrentLevelReward() {
  if (Gameplay::Level* level = Core::CommonGameplayFacade::_level()) return level->Reward();
  int passed = 0;
  if (GameProgressionDatabase* db = Core::CommonGameplayFacade::_db()) passed = db->PassedLevels.Value();
  return std::llround(Core::CoreSettings::OrDefaults().winReward.GetRewardForCurrentLevel(passed));
}

std::int64_t GameProgressionDatabase::OwedReward() { return ReadPreference(OwedRewardKey); }

void GameProgressionDatabase::CreditOwedReward() {
  const std::int64_t owed = OwedReward();
  if (owed <= 0) return;
  SaveStores::Atomically([&] {
    auto& preferences = SaveStores::Preferences();
    const std::int64_t money = ReadPreference(MoneyKey);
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
  // Stamped at each enable, so disabling and re-enabling the database restarts the elapsed time.
  _timeOfSceneLoad = static_cast<float>(Engine::Time::Now());
}

void GameProgressionDatabase::OnDisable() {
  GameStateMachineUser::OnDisable();
  Money.Changed.Unsubscribe(_saveMoney);
  _saveMoney = {};
}

void GameProgressionDatabase::OnGameWin() {
  std::int32_t completed = 0;
  std::int32_t passed = 0;
  const bool saved = SaveStores::Atomically([&] {
    completed = CompletedLevelsPerSession.Update(Increment);
    passed = PassedLevels.Update(Increment);
    // The reward the claim will credit, for the count the win has just raised.
    _owedReward = Utilities::QMath::SaturatingAdd(OwedNow(), CurrentLevelReward());
    SaveStores::Report(SaveStores::Preferences().SetInt64(OwedRewardKey, *_owedReward));
  });
  if (!saved) {
    // Rolled back: the counts stay in memory and are saved by their next write, what is owed with
    // the next save of the money.
    CompletedLevelsPerSession.SetValue(completed);
    PassedLevels.SetValue(passed);
  }
}

void GameProgressionDatabase::ResetLevelsPerSession() {
  if (GameProgressionDatabase* db = Core::LazySugar::FindLazy<GameProgressionDatabase>()) {
    // Goes through the live container so that its tracked value follows the store.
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
    // With no runtime or no open store there is nothing to save from or to.
    if (!runtime || !SaveStores::IsOpen()) return;
    for (GameProgressionDatabase* db : runtime->ActiveScene().FindAll<GameProgressionDatabase>()) db->SaveMoney();
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string("Saving the money at quit failed: ") + error.what());
  } catch (...) {
    Engine::Log::Error("Saving the money at quit failed");
  }
}

} // namespace Quarn::Databases
