/*
 * Moves the game from one scene to another through a single routine. LoadLevel and
 * ReloadCurrentScene both end in LoadScene, which sets the loading flag and starts Leave; Leave
 * does the level-only steps and then requests the new scene.
 */
#include "persistence/SceneLoader.h"

#include "persistence/Level.h"

#include "core/CommonGameplayFacade.h"
#include "core/LazySugar.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/TweenManager.h"

namespace Quarn::Core {

namespace {
FacadeSlot<SceneLoader> loader;
}

SceneLoader* CommonGameplayFacade::_sceneLoader() {
  return loader.GetOr([] { return LazySugar::FindLazy<SceneLoader>(); });
}

std::string SceneLoader::CurrentSceneName() {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  return runtime ? runtime->ActiveScene().Name() : std::string();
}

int SceneLoader::CountOfLevelsInGame() { return Engine::SceneManager::SceneCount() - 1; }

void SceneLoader::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_isSceneLoading", _isSceneLoading);
  v.Field("_gameplayScene", _gameplayScene);
}

void SceneLoader::ReloadCurrentScene() { LoadScene(CurrentSceneName()); }

void SceneLoader::LoadScene(const std::string& sceneName) {
  // Nothing in this class clears the flag, so repeated taps during the delay cannot start a second
  // routine.
  if (_isSceneLoading) return;
  _isSceneLoading = true;
  StartRoutine(Leave(sceneName));
}

// The name is taken by value because the routine can outlive the caller's string, as with the
// temporary that ReloadCurrentScene passes.
Engine::Routine SceneLoader::Leave(std::string sceneName) {
  if (GetScene().FindFirst<Gameplay::Level>()) {
    // Pushed before the wait, so that subscribers have the delay in which to react.
    if (GameStateMachine* machine = CommonGameplayFacade::_stateMachine()) machine->Push<SceneLoading>();
    const CoreSettings& settings = CoreSettings::OrDefaults();
    if (settings.nextLevelLoadDelay > 0) co_await Engine::WaitSeconds{settings.nextLevelLoadDelay};
    if (settings.clearTweensOnSceneExit) {
      if (Engine::TweenManager* tweens = Engine::TweenManager::Current()) {
        tweens->KillAll();
        tweens->ClearCaches();
      }
    }
  }
  Engine::SceneManager::LoadScene(sceneName);
}

int SceneLoader::LoadLevel(int levelNumber) {
  if (levelNumber <= 0) {
    Engine::Log::Error(LevelTooLowError);
    levelNumber = 1;
  }
  // With 3 scenes in the build list the highest level is 2, so 3 is logged and becomes 1.
  if (levelNumber > CountOfLevelsInGame()) {
    Engine::Log::Error(LevelTooHighError);
    levelNumber = 1;
  }
  // Every level is played in the one gameplay scene; the switcher there picks the content.
  if (GetScene().FindFirst<Gameplay::Level>())
    ReloadCurrentScene();
  else
    LoadScene(_gameplayScene);
  return levelNumber;
}

} // namespace Quarn::Core
