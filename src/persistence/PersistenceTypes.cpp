#include "persistence/PersistenceTypes.h"

#include "persistence/GameProgressionDatabase.h"
#include "persistence/Level.h"
#include "persistence/SceneLoader.h"

#include "engine/scene/ComponentRegistry.h"

namespace Quarn::Databases {

void RegisterPersistenceTypes() {
  Engine::ComponentRegistry::Add<GameProgressionDatabase>("GameProgressionDatabase");
  Engine::ComponentRegistry::Add<Core::SceneLoader>("SceneLoader");
  Engine::ComponentRegistry::Add<Gameplay::Level>("Level");
}

} // namespace Quarn::Databases
