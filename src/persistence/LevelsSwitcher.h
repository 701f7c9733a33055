#pragma once
// LevelsSwitcher: creates the level content of the gameplay scene from GameplaySettings::levels,
// once, when enabled (execution order -99, before ordinary components). A state-machine user.
//
// The choice, in this order:
//   - no `levels` (absent or empty): an error naming the settings file and field, nothing created;
//   - a start level set for the process (SetStartLevel: `cropfire --level N`): that 1-based place,
//     in every switcher of the run, as `_debugCurrentLevel` does;
//   - `_debugLevel` set: that template; `_debugCurrentLevel` >= 1: the level at that 1-based place;
//     neither these nor the start level read or write the saved values below;
//   - the level created last was not won (lost, or left before a win) and its saved index is in
//     range: that level again;
//   - otherwise ChooseIndex (below) with the saved passed-level count.
// The chosen index is saved, and "last level won" is saved false until the won state sets it true.
// Saved under "LastShuffledIndex" + _uniqueContainerName (int, -1) and "IsLastLevelWin" +
// _uniqueContainerName (bool, true); every switcher of the game uses its own suffix.
// A level template that cannot be created (its file did not load, or copying it failed) is logged
// naming the settings file and the list entry, and a random level that can be created is made
// instead. A `_minRepeatLevel` outside 1..N is logged the same way and treated as 1.
// A win is two saved transactions: "won" here and, in the progression database, the passed-level
// count with the reward it owes, in the order their objects were enabled. Keep the switcher's object
// before the database's in the scene (or let the database be made at run time): a kill between the
// two writes then replays the won level at the same count instead of skipping the next one.
// Frame-loop thread only.

#include "persistence/DataContainer.h"

#include "core/GameStateMachineUser.h"

#include "engine/scene/AssetRef.h"
#include "engine/scene/Instantiate.h"

#include <memory>
#include <optional>
#include <string>

namespace Quarn {

class LevelsSwitcher : public Core::GameStateMachineUser {
public:
  static constexpr const char* SettingsFile = "data/settings/GameplaySettings.json";

  // The 0-based level to create for `passedLevels` won levels among `levelCount`:
  //   passedLevels <= levelCount - 1: passedLevels (the list in order);
  //   else, with m = minRepeatLevel - 1, random on loop: a draw among m..levelCount-1 leaving out
  //   `lastIndex` (first and last candidates half as likely); in order: m + passedLevels mod (N - m).
  // minRepeatLevel must be in 1..levelCount. When leaving out lastIndex leaves nothing, the draw
  // is among m..levelCount-1 as they are.
  static int ChooseIndex(int passedLevels, int levelCount, int minRepeatLevel, bool randomOnLoop, int lastIndex);

  // The 1-based level every switcher of the process creates from now on, or none (the regular
  // choice). The caller checks the range against GameplaySettings.levels; a place past the end is
  // logged as `_debugCurrentLevel` is.
  static void SetStartLevel(std::optional<int> level);
  static std::optional<int> StartLevel();

  void SetDebugCurrentLevel(int level) { _debugCurrentLevel = level; }
  void SetMinRepeatLevel(int level) { _minRepeatLevel = level; }
  void SetRandomOnLoop(bool random) { _isRandomOnLoop = random; }

  // Writes -1 and true into the two saved values (a fresh start of the level order).
  void ResetData();

  int ExecutionOrder() const override { return -99; }
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnGameWin() override;

  // The level object this switcher created, or null.
  Engine::GameObject* CreatedLevel() const { return _created.Get(); }
  // The 0-based index of the level created, -1 when none (or the debug template).
  int CreatedIndex() const { return _createdIndex; }

private:
  void BuildContainers();
  void Choose();
  // Creates the level at the 1-based `place` (a random one when it cannot be created); a place
  // outside 1..count is logged under `what` and creates nothing.
  void CreatePlace(int place, int count, const std::string& what);
  // Creates levels[index]; false (and the error logged) when it cannot be created.
  bool Create(int index);
  void CreateRandomInstead();

  int _debugCurrentLevel = -1;
  Engine::AssetRef<Engine::ObjectTemplate> _debugLevel;
  bool _isRandomOnLoop = true;
  int _minRepeatLevel = 1;
  std::string _uniqueContainerName = "Levels";

  std::unique_ptr<Databases::DataContainer<std::int32_t>> _lastLoadedLevelIndex;
  std::unique_ptr<Databases::DataContainer<bool>> _isLastLevelWin;
  Engine::Ref<Engine::GameObject> _created;
  int _createdIndex = -1;
  bool _chosen = false;
};

} // namespace Quarn
