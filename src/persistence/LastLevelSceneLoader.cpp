/*
 * Resumes the game at the saved level number; if either the database or the scene loader is
 * unavailable, Start loads nothing.
 */
#include "persistence/LastLevelSceneLoader.h"

#include "persistence/GameProgressionDatabase.h"
#include "persistence/SceneLoader.h"

#include "core/CommonGameplayFacade.h"

namespace Quarn::Core {

void LastLevelSceneLoader::Start() {
  Databases::GameProgressionDatabase* db = CommonGameplayFacade::_db();
  SceneLoader* loader = CommonGameplayFacade::_sceneLoader();
  if (db && loader) loader->LoadLevel(db->LastSceneNumber.Value());
}

} // namespace Quarn::Core
