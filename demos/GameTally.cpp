/*
 * Turns the course of a game scene into run report values, working from one money baseline and one
 * deferred store read. Start takes the baseline and fills in the first figures. The win and lose
 * callbacks record the result at once but only raise a flag for the save stores, which the next
 * LateUpdate reads and clears. After a win, LateUpdate also keeps refreshing the coin figure until
 * the reward has been claimed.
 */
#include "demos/GameTally.h"

#include "persistence/GameProgressionDatabase.h"
#include "persistence/Level.h"
#include "persistence/LevelsSwitcher.h"
#include "persistence/SaveStores.h"
#include "ui/ClaimRewardOnClick.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Scene.h"
#include "engine/storage/AnalyticsLog.h"
#include "engine/storage/SaveDatabase.h"

void GameTally::Start() {
  const Quarn::LevelsSwitcher* switcher = GetScene().FindFirst<Quarn::LevelsSwitcher>();
  // The created index counts from 0, so index 2 is reported as level 3; without a switcher the
  // value is 0.
  Engine::RunReport::Set("level", static_cast<double>(switcher ? switcher->CreatedIndex() + 1 : 0));
  Engine::RunReport::Add("levelsStarted", 1);
  const auto& values = Engine::RunReport::Values();
  // Defaults go in only where a key is absent, so a result from an earlier scene of the same run
  // survives the reload.
  if (!values.contains("levelResult")) Engine::RunReport::Set("levelResult", std::string("none"));
  if (!values.contains("reward")) Engine::RunReport::Set("reward", 0.0);
  if (!values.contains("levelCoins")) Engine::RunReport::Set("levelCoins", 0.0);
  if (auto* db = Quarn::Core::CommonGameplayFacade::_db()) _moneyAtStart = db->Money.Value();
  WriteStores();
}

void GameTally::OnGameWin() {
  Engine::RunReport::Set("levelResult", std::string("won"));
  if (Quarn::Gameplay::Level* level = Quarn::Core::CommonGameplayFacade::_level())
    Engine::RunReport::Set("reward", static_cast<double>(level->Reward()));
  _won = true;
  WriteLevelCoins();
  _storesChanged = true;
}

void GameTally::OnGameLose() {
  Engine::RunReport::Set("levelResult", std::string("lost"));
  _storesChanged = true;
}

void GameTally::WriteLevelCoins() {
  if (auto* db = Quarn::Core::CommonGameplayFacade::_db())
    Engine::RunReport::Set("levelCoins", static_cast<double>(db->Money.Value() - _moneyAtStart));
}

void GameTally::LateUpdate() {
  // Coins picked up before the win may still be flying into the counter after it.
  if (_won && !_rewardCredited) {
    // Once the reward is in the balance the difference would include it: with 100 at the start, 30
    // picked up and a reward of 50, levelCoins would go from 30 to 80. The latch freezes it at the
    // last value before the claim.
    const auto* claim = GetScene().FindFirst<Quarn::ClaimRewardOnClick>();
    if (claim && claim->IsRewarded)
      _rewardCredited = true;
    else
      WriteLevelCoins();
  }
  if (!_storesChanged) return;
  _storesChanged = false;
  WriteStores();
}

void GameTally::WriteStores() {
  if (!Quarn::Databases::SaveStores::IsOpen()) return;
  // A read that fails leaves its key as it was rather than writing a zero.
  auto progress = Quarn::Databases::SaveStores::KeyValues().Load<float>("UnlockableItemProgress", 0.0f);
  if (progress.Ok()) Engine::RunReport::Set("unlockProgress", static_cast<double>(progress.Value()));
  auto events = Quarn::Databases::SaveStores::Database().Analytics().Read();
  if (events.Ok()) Engine::RunReport::Set("analyticsEvents", static_cast<double>(events.Value().size()));
}

void RegisterGameTallyTypes() { Engine::ComponentRegistry::Add<GameTally>("GameTally"); }
