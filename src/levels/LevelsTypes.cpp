#include "levels/LevelsTypes.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterLevelsTypes() {
  using Engine::ComponentRegistry;
  // Waves.
  // Rooms, doors and keys.
  // Finish conditions and the ending.
}
