/*
 * Ties each persistence component class to the name under which scene and template files refer to
 * it. The call belongs before the loading of such files, since a component is looked up by that
 * name.
 */
#include "persistence/PersistenceTypes.h"

#include "persistence/AnalyticsPellam.h"
#include "persistence/GameProgressionDatabase.h"
#include "persistence/LastLevelSceneLoader.h"
#include "persistence/Level.h"
#include "persistence/LevelsSwitcher.h"
#include "persistence/SceneLoader.h"
#include "persistence/SceneTransitionAnimations.h"

#include "engine/scene/ComponentRegistry.h"

namespace Quarn::Databases {

void RegisterPersistenceTypes() {
  // The strings are part of the file format: a class can be renamed freely, but a changed string
  // no longer matches existing files.
  Engine::ComponentRegistry::Add<GameProgressionDatabase>("GameProgressionDatabase");
  Engine::ComponentRegistry::Add<Core::SceneLoader>("SceneLoader");
  Engine::ComponentRegistry::Add<Gameplay::Level>("Level");
  Engine::ComponentRegistry::Add<LevelsSwitcher>("LevelsSwitcher");
  Engine::ComponentRegistry::Add<Core::LastLevelSceneLoader>("LastLevelSceneLoader");
  Engine::ComponentRegistry::Add<Core::SceneTransitionAnimations>("SceneTransitionAnimations");
  Engine::ComponentRegistry::Add<AnalyticsPellam>("AnalyticsPellam");
}

} // namespace Quarn::Databases
