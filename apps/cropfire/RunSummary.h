#pragma once
// The run summary's figures of the running scene, written into Engine::RunReport for the one JSON
// line a headless or scripted run prints (App.cpp). Scene files never place these: Install makes
// the app add them to every scene the runtime loads, on an object "Run summary" created after the
// scene's own objects are created and enabled and before their first frame.
//
//   FeedbackFigures  every scene. The scene's feedback runs, read from each player's run count
//                    after every frame (players that appear later, from pools or templates, are
//                    picked up when they first show active):
//                      "feedback.<player object name>"  runs of the players of that name
//                      "feedbackKind.<class>"           feedbacks of that class run by those runs
//                                                       (the enabled entries of each run's list)
//                    A run after the component's LateUpdate of a frame counts on the next frame; a
//                    player destroyed or switched off before that loses it.
//   LevelFigures     scenes with a squad (the game and the level scenes). How the level goes,
//                    after every frame:
//                      "endSeconds"      game seconds from the first frame to the win or loss (-1 before)
//                      "enemiesSpawned"  enemies that appeared after the first frame (waves, portals)
//                      "enemiesKilled"   enemies that died, placed or spawned
//                      "squadMembers", "squadHealth" (members alive, their health summed),
//                      "playSeconds", "keysHeld", "roomsFinished", "doorsOpened"
//                    and one entry of the run's level list (RunSummary::Levels) when the level ends
//                    (its win or loss): what the level took and gave, see LevelResult.
//   GameFigures      scenes that create levels (a LevelsSwitcher: the game scene). Values stay in
//                    the report across scene reloads, so a run that wins a level and reloads shows
//                    both:
//                      "level"            1-based place in GameplaySettings.levels of the level created
//                      "levelsStarted"    game scenes started in this run
//                      "levelResult"      "won" or "lost" for the last level finished ("none" before)
//                      "reward"           money reward of the last level won (Level::Reward at the win)
//                      "levelCoins"       money the last level won gave besides its reward (its
//                                         pick-ups, until the claim credited the reward)
//                      "unlockProgress"   the saved fill of the unlockable item, 0..1
//                      "analyticsEvents"  rows in the save file's analytics table
//                    The stores are read on the first frame and after a finish, never every frame.
// The app writes "frames", "seconds", "scene", "startScene", "seed" and "state" itself.
// Frame-loop thread only.

#include "core/GameStateMachineUser.h"
#include "enemies/EnemyCountLabels.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include "engine/scene/RunReport.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace Engine {
class Runtime;
class Scene;
} // namespace Engine
namespace Quarn {
class FeedbackPlayer;
}
namespace Quarn::Gameplay {
class Health;
}
class Storage;
class UpgradesHandle;

namespace Cropfire {

class FeedbackFigures : public Engine::Component {
public:
  // After the game's own LateUpdates, so runs they start in that phase count on the same frame.
  int ExecutionOrder() const override { return 250; }
  void LateUpdate() override;

private:
  struct SeenPlayer {
    Engine::Ref<Quarn::FeedbackPlayer> player;
    const Quarn::FeedbackPlayer* address = nullptr;
    int plays = 0; // runs already counted
  };

  static void Count(const Quarn::FeedbackPlayer& player, int runs);

  std::vector<SeenPlayer> _players;
  std::unordered_set<const Quarn::FeedbackPlayer*> _seen;
};

// One level that ended during the run, as the summary's "levels" list prints it:
//   "level"        the 1-based place in GameplaySettings.levels (a scene that creates levels), else
//                  the scene's name (a level scene: "rooms", "boss", ...)
//   "result"       "win" or "lose"
//   "seconds"      the level's play seconds at its end (GameStateMachine::PlaySeconds)
//   "crates"       crates the store picked up from the ground onto the pile (Storage::OnPickedProjectile)
//   "levelUps"     level-up offers taken (UpgradesHandle::OnUpgraded)
//   "membersLost"  squad members whose Health died
//   "kills"        enemies that died, placed or spawned
//   "money"        money at the end less money at the level's first frame; it follows the money
//                  until the scene is left, so a claimed reward and the coins flown in count
// The figures but money are taken at the end. An entry is `ended` (it counts for --levels) at
// once in a scene that creates no levels; in one that does (the game scene), where the finish
// window's button reloads the scene, when that scene is left.
// The rises of Money since Follow: coins and claimed rewards count, spending takes nothing off.
class MoneyRises {
public:
  // Starts from the save's money now; `owner` holds the subscription.
  void Follow(Engine::Component& owner);
  std::int64_t Risen() const { return _risen; }

private:
  std::int64_t _last = 0;
  std::int64_t _risen = 0;
};

struct LevelResult {
  Engine::RunReport::Value level;
  std::string result;
  double seconds = 0;
  int crates = 0;
  int levelUps = 0;
  int membersLost = 0;
  int kills = 0;
  std::int64_t money = 0;
  bool ended = false;
};

class LevelFigures : public Quarn::Core::GameStateMachineUser {
public:
  void Start() override;
  void LateUpdate() override;
  void OnGameWin() override { _result = "win"; }
  void OnGameLose() override { _result = "lose"; }
  void OnGameFinish() override;
  void OnDestroy() override;

private:
  void LookForNewEnemies(bool spawned);
  void LookForSources();
  void Write();
  std::int64_t MoneyEarned() const;
  void CountDeath(const Quarn::Gameplay::Health* health);
  int MembersLost() const;

  struct SeenMember {
    Engine::Ref<Quarn::Gameplay::Health> health;
    const Quarn::Gameplay::Health* address = nullptr;
    bool counted = false; // its Died was counted
  };

  SceneEnemies _enemies; // each counted once, its death too
  double _startedAt = 0;
  double _endSeconds = -1;
  int _spawned = 0;

  // The level list's entry.
  std::vector<SeenMember> _members; // members alive, each counted once
  std::unordered_set<const Quarn::Gameplay::Health*> _seenMembers;
  Engine::Ref<Storage> _storage;
  Engine::Ref<UpgradesHandle> _upgrades;
  bool _levelsScene = false; // the scene creates levels (a LevelsSwitcher)
  // Money earned: coins and the claimed reward, not what was spent.
  MoneyRises _money;
  std::string _result;
  int _crates = 0;
  int _levelUps = 0;
  int _membersLost = 0;
  int _entry = -1; // index in the level list once the level ended
};

class GameFigures : public Quarn::Core::GameStateMachineUser {
public:
  // After the level analytics, so its start event is counted.
  int ExecutionOrder() const override { return 200; }
  void Start() override;
  void LateUpdate() override;
  void OnGameWin() override;
  void OnGameLose() override;

private:
  void WriteStores();
  void WriteLevelCoins();
  bool _storesChanged = false;
  // The level's coins: a boost bought at the start menu is not taken off them.
  MoneyRises _money;
  bool _won = false;
  bool _rewardCredited = false;
};

namespace RunSummary {

// Adds the figures that fit `scene` (above) on a new object "Run summary".
void AddTo(Engine::Scene& scene);

// Makes every scene `runtime` loads from now on get its figures (AddTo), and starts an empty level
// list; unsubscribe to stop.
Engine::Subscription Install(Engine::Runtime& runtime);

// The levels that ended in this run, in the order they ended (LevelResult). The list lives for
// the process, across scene loads; Install empties it.
const std::vector<LevelResult>& Levels();
// How many of them are `ended` (the count --levels waits for).
int LevelsEnded();
// The list as a JSON array of objects with the keys of LevelResult, in that order.
std::string LevelsJson();

} // namespace RunSummary

} // namespace Cropfire
