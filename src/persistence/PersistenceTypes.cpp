#include "persistence/PersistenceTypes.h"

#include "persistence/GameProgressionDatabase.h"

#include "engine/scene/ComponentRegistry.h"

namespace Quarn::Databases {

void RegisterPersistenceTypes() { Engine::ComponentRegistry::Add<GameProgressionDatabase>("GameProgressionDatabase"); }

} // namespace Quarn::Databases
