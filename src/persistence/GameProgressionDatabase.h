#pragma once
// GameProgressionDatabase: the player's progress between runs. A lazy scene service
// (CommonGameplayFacade::_db(), found or created when a scene lacks it) and a state-machine user.
//
// Every container is always-load and always-save: each read is a store lookup and each write is
// stored at once; the increments at a win are each one read-and-write transaction. Money is a
// tracked 64-bit integer whose first value is the integer "Money" of the preference store; while
// the database is enabled each change of Money is saved, and ApplicationQuit saves it once more.
// Money stays an integer from the file to the screen: amounts are added with AddMoney, which
// holds the sum at the ends of the 64-bit range instead of wrapping.
//
// A won level's reward is never lost between the win and its claim: the win saves the passed-level
// count and the reward (CurrentLevelReward, after the count rose) as owed, "OwedReward", in one
// transaction; the claim (CreditReward) adds the reward to Money and takes it off what is owed in
// one transaction; and what is still owed when the application starts (the game was quit or killed
// on the win screen) is credited then, once (CreditOwedReward). Keys, types and defaults of the save format:
//   key-value store: "ReloadsCount" int 0, "CompletedLevelsPerSession" int 0,
//     "PowerIncreasePercent" float 0, "FireRateDecreasePercent" float 0,
//     "PowerIncreaseLevel" float 0, "FireRateDecreaseLevel" float 0, "UnlockableItem" text "",
//     "UnlockableItemProgress" float 0, "LastUnlockedMember" text "",
//     "UnlockedMembers" text list (empty, stored at the first read), "PassedLevels" int 0,
//     "LastSceneNumber" int 1, "_seed" int 0 (RandomSeeding.h);
//   preference store: "Money" int 0, "OwedReward" int 0.
// Store trouble never ends the game (DataContainer.h, SaveStores.h): an unreadable entry is kept
// in the quarantine table and reset to its default, a failed write is logged once and retried at
// the next one. Frame-loop thread only.

#include "persistence/DataContainer.h"
#include "persistence/TrackableValue.h"

#include "core/GameStateMachineUser.h"
#include "core/ILazy.h"

#include "engine/core/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quarn::Databases {

class GameProgressionDatabase : public Core::GameStateMachineUser, public Core::ILazy {
public:
  static constexpr const char* UnlockedMembersKey = "UnlockedMembers";
  static constexpr const char* MoneyKey = "Money";
  static constexpr const char* PassedLevelsKey = "PassedLevels";
  static constexpr const char* OwedRewardKey = "OwedReward";

  GameProgressionDatabase();

  DataContainer<std::int32_t> Reloads{"ReloadsCount", 0, true, true};
  DataContainer<std::int32_t> CompletedLevelsPerSession{"CompletedLevelsPerSession", 0, true, true};
  DataContainer<float> PowerIncreasePercent{"PowerIncreasePercent", 0.0f, true, true};
  DataContainer<float> FireRateDecreasePercent{"FireRateDecreasePercent", 0.0f, true, true};
  DataContainer<float> PowerIncreaseLevel{"PowerIncreaseLevel", 0.0f, true, true};
  DataContainer<float> FireRateDecreaseLevel{"FireRateDecreaseLevel", 0.0f, true, true};
  DataContainer<std::string> UnlockableItem{"UnlockableItem", "", true, true};
  DataContainer<float> UnlockableItemProgress{"UnlockableItemProgress", 0.0f, true, true};
  DataContainer<std::string> LastUnlockedMember{"LastUnlockedMember", "", true, true};
  DataContainer<std::int32_t> PassedLevels{PassedLevelsKey, 0, true, true};
  Common::TrackableValue<std::int64_t> Money;
  DataContainer<std::int32_t> LastSceneNumber{"LastSceneNumber", 1, true, true};

  // Reloads the list from the store on every read (storing an empty list when the key is absent).
  // Add names to the list one read returned, then call SaveMembers.
  std::vector<std::string>& UnlockedMembers();
  void SaveMembers();
  // Stores the current money (with what is still owed, once this database changed it, in one
  // transaction); the argument is ignored.
  void SaveMoney(std::int64_t ignored = 0);
  // Money += amount (negative to spend), saturating at the ends of the 64-bit range.
  void AddMoney(std::int64_t amount);
  // The claim of a won level's reward: Money += reward and the owed reward less reward (never
  // below 0), saved together in one transaction (SaveMoney) while the database is enabled.
  void CreditReward(std::int64_t reward);
  // The money reward of the current level: the scene's Level::Reward, or CoreSettings::winReward
  // for the saved passed-level count in a scene without a Level.
  static std::int64_t CurrentLevelReward();
  // The saved reward a win left unclaimed (0 when none).
  static std::int64_t OwedReward();
  // Adds the owed reward to the saved money and sets it to 0, in one transaction. Works on the
  // stores: call it before any database of a scene has read the money (ApplicationStart does).
  static void CreditOwedReward();

  float TimeOfSceneLoad() const { return _timeOfSceneLoad; }
  void SetTimeOfSceneLoad(float time) { _timeOfSceneLoad = time; }
  float TimeElapsedFromSceneLoad() const;

  // Sets CompletedLevelsPerSession to 0 (once per application start, after the first scene loads).
  static void ResetLevelsPerSession();
  // Writes the start values of a new player into the stores (percentages, level-switcher keys and
  // the seed are left as they are).
  static void Clear();
  // The application is quitting: every live database saves its money once more. Never throws.
  static void ApplicationQuit() noexcept;

  void OnEnable() override;
  void OnDisable() override;
  void OnGameWin() override;

private:
  // What is owed as this database last set it (unset: the store's value stands).
  std::int64_t OwedNow();

  std::vector<std::string> _UnlockedMembers;
  std::optional<std::int64_t> _owedReward;
  float _timeOfSceneLoad = 0;
  Engine::Subscription _saveMoney;
};

} // namespace Quarn::Databases

namespace Quarn::Core::CommonGameplayFacade {
// The scene's progression database: a lazy lookup (created at run time when the scene lacks one).
Databases::GameProgressionDatabase* _db();
} // namespace Quarn::Core::CommonGameplayFacade
