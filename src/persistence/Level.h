#pragma once
// Level: marks a level scene and carries its number and reward multiplier. A state-machine user;
// reached through CommonGameplayFacade::_level(), the first active Level of the loaded scene
// (null in a scene that is not a level). A scene holding a Level is left through SceneLoading
// (persistence/SceneLoader.h).
//
// Reward is the money of the current level: CoreSettings::winReward for the saved passed-level
// count, times RewardMultiplier, rounded to the nearest whole coin, so every path that credits it
// (claim, leaving the scene, labels) shows and adds the same amount. Frame-loop thread only.

#include "persistence/TrackableValue.h"

#include "core/GameStateMachineUser.h"

#include <cstdint>
#include <string>

namespace Quarn::Gameplay {

class Level : public Core::GameStateMachineUser {
public:
  int SceneNumber() const { return _sceneNumber; }
  void SetSceneNumber(int number) { _sceneNumber = number; }
  // _sceneNumber equals SceneLoader::CountOfLevelsInGame().
  bool IsLast() const;
  // _sceneNumber + 1, no wrap-around.
  int GetNextSceneNumber() const { return _sceneNumber + 1; }
  // The money reward of the current level (see the header comment).
  std::int64_t Reward();

  // The active scene's name split at '_': its last piece read as an integer, -1 when that piece
  // is not an integer ("level_12" gives 12).
  static int ActiveSceneNumber();
  static int SceneNumberOf(const std::string& sceneName);
  static bool IsValid() { return ActiveSceneNumber() != -1; }
  // The active scene's file, relative to the data folder ("scenes/<name>.json").
  static std::string ActiveScenePath();

  // Factor applied to the reward (1 by default); raises Changed for the multiplier label.
  Common::TrackableValue<float> RewardMultiplier{1.0f};

  void VisitFields(Engine::FieldVisitor& v) override;

private:
  int _sceneNumber = -1; // -1: a scene that is not a level (a menu)
};

} // namespace Quarn::Gameplay

namespace Quarn::Core::CommonGameplayFacade {
// The first active Level of the loaded scene, or null.
Gameplay::Level* _level();
} // namespace Quarn::Core::CommonGameplayFacade
