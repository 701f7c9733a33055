#include "enemies/EnemiesTypes.h"

#include "enemies/EnemyComponent.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterEnemiesTypes() { Engine::ComponentRegistry::Add<EnemyComponent>("EnemyComponent"); }
