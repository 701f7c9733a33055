/*
 * Ties the persistence components to the names that scene and template files use, and gives the
 * win reward code its source for the passed-level count. That source is a function that reads the
 * store, so rewards can be computed without a progression database object in the scene.
 */
#include "persistence/PersistenceTypes.h"

#include "persistence/AnalyticsPellam.h"
#include "persistence/GameProgressionDatabase.h"
#include "persistence/LastLevelSceneLoader.h"
#include "persistence/Level.h"
#include "persistence/LevelsSwitcher.h"
#include "persistence/SceneLoader.h"
#include "persistence/SceneTransitionAnimations.h"

#include "core/WinReward.h"

#include "engine/scene/ComponentRegistry.h"

#include <cstdint>

namespace Quarn::Databases {

void RegisterPersistenceTypes() {
  Engine::ComponentRegistry::Add<GameProgressionDatabase>("GameProgressionDatabase");
  Engine::ComponentRegistry::Add<Core::SceneLoader>("SceneLoader");
  Engine::ComponentRegistry::Add<Gameplay::Level>("Level");
  Engine::ComponentRegistry::Add<LevelsSwitcher>("LevelsSwitcher");
  Engine::ComponentRegistry::Add<Core::LastLevelSceneLoader>("LastLevelSceneLoader");
  Engine::ComponentRegistry::Add<Core::SceneTransitionAnimations>("SceneTransitionAnimations");
  Engine::ComponentRegistry::Add<AnalyticsPellam>("AnalyticsPellam");
  // The lambda captures nothing and makes its container inside each call, so it depends on no
  // scene object and sees a count saved just before. Sharing PassedLevelsKey and the default 0
  // with the database keeps both reading the same entry alike.
  Utils::WinReward::SavedPassedLevels() = [] {
    // The save's own entry, read as the progression database reads it (a store lookup per read).
    DataContainer<std::int32_t> passed{GameProgressionDatabase::PassedLevelsKey, 0, true, true};
    return static_cast<int>(passed.Value());
  };
}

} // namespace Quarn::Databases
