/*
 * Ties each navigation component type to its registry name; scene files refer to these names, so
 * changing one breaks files that use it.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBox.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterNavigationTypes() {
  ComponentRegistry::Add<NavMeshAgent>("NavMeshAgent");
  ComponentRegistry::Add<NavMeshBox>("NavMeshBox");
  ComponentRegistry::Add<NavMeshSurface>("NavMeshSurface");
}

} // namespace Engine
