#pragma once
// GameTally: writes how the game scene went into the run summary. Values stay in the report
// across scene reloads, so a run that wins a level and reloads shows both:
//   "level"            1-based place in GameplaySettings.levels of the level this scene created
//   "levelsStarted"    game scenes started in this run
//   "levelResult"      "won" or "lost" for the last level finished in this run ("none" before)
//   "reward"           money reward of the last level won in this run (Level::Reward at the win)
//   "levelCoins"       money the last level won in this run gave besides its reward (its pick-ups,
//                      until the claim credited the reward)
//   "unlockProgress"   the saved fill of the unlockable item, 0..1
//   "analyticsEvents"  rows in the save file's analytics table
// The stores are read on the first frame and after a finish, never every frame.
// Frame-loop thread only.

#include "core/GameStateMachineUser.h"

#include <cstdint>

class GameTally : public Quarn::Core::GameStateMachineUser {
public:
  // After the level analytics, so its start event is counted.
  int ExecutionOrder() const override { return 200; }
  void Start() override;
  void LateUpdate() override;
  void OnGameWin() override;
  void OnGameLose() override;

private:
  void WriteStores();
  bool _storesChanged = false;
  void WriteLevelCoins();
  std::int64_t _moneyAtStart = 0;
  bool _won = false;
  bool _rewardCredited = false;
};

void RegisterGameTallyTypes();
