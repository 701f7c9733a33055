#pragma once
// SceneLoader: leaves the current scene for another one. A lazy scene service
// (CommonGameplayFacade::_sceneLoader(), found or created when a scene lacks it); one loader
// serves one load, so a second LoadScene on it does nothing.
//
// Leaving a level scene (one holding a Gameplay::Level) pushes SceneLoading on the scene's state
// machine, so that its subscribers react (the reward still owed is credited, the fade shows),
// then waits CoreSettings::nextLevelLoadDelay seconds of game time (none when 0: the load is
// requested in the same step), then kills every running tween and clears the tween caches when
// CoreSettings::clearTweensOnSceneExit is on, then asks the runtime to load the named scene at
// the end of the frame. A scene without a Level (a menu) is left at once, without the state, the
// wait or the tween clearing. A failed load leaves the old scene running (the runtime logs it).
//
// All play happens in one gameplay scene whose content the LevelsSwitcher picks from the saved
// progress, so every next-level, retry and claim path is ReloadCurrentScene, and LoadLevel opens
// the gameplay scene too (see there). Frame-loop thread only.

#include "core/ILazy.h"
#include "core/SmartScript.h"

#include "engine/scene/Routine.h"

#include <string>
#include <utility>

namespace Quarn::Core {

class SceneLoader : public SmartScript, public ILazy {
public:
  static constexpr const char* LevelTooLowError = "You tried to load level with number less than 1! I wll load level 1";
  static constexpr const char* LevelTooHighError =
      "You tried to load level more than count of levels in game! I will load 1 level";

  // Name of the active scene ("" without a running runtime).
  static std::string CurrentSceneName();
  // Scenes in the build list minus one (the first scene is not counted as a level).
  static int CountOfLevelsInGame();

  // LoadScene with the active scene's name.
  void ReloadCurrentScene();
  // Starts leaving for `sceneName` (see the header comment); nothing when a load has begun.
  void LoadScene(const std::string& sceneName);
  // Checks the 1-based level number: 0 or less logs LevelTooLowError and uses 1, then a number
  // above CountOfLevelsInGame logs LevelTooHighError and uses 1. Then opens the gameplay scene:
  // from a level scene (one holding a Level) a reload of it, from any other scene the scene named
  // by _gameplayScene. Which level is played there is the LevelsSwitcher's choice from the saved
  // progress. Returns the number used.
  int LoadLevel(int levelNumber);

  bool IsSceneLoading() const { return _isSceneLoading; }
  const std::string& GameplayScene() const { return _gameplayScene; }
  void SetGameplayScene(std::string name) { _gameplayScene = std::move(name); }

  void VisitFields(Engine::FieldVisitor& v) override;

private:
  Engine::Routine Leave(std::string sceneName);

  bool _isSceneLoading = false;
  std::string _gameplayScene = "game"; // the scene all levels are played in
};

} // namespace Quarn::Core

namespace Quarn::Core::CommonGameplayFacade {
// The scene's loader: a lazy lookup (created at run time when the scene lacks one).
SceneLoader* _sceneLoader();
} // namespace Quarn::Core::CommonGameplayFacade
