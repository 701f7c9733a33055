/*
 * Ties each component class to a name string that is independent of the C++ class name, so a class
 * can be renamed while its registered name stays.
 */
#include "utilities/SpatialAndInputTypes.h"

#include "utilities/QRayComponent.h"
#include "utilities/QSwipes.h"
#include "utilities/SexyOverlap.h"
#include "utilities/TriggerEnterRelay.h"

#include "engine/scene/ComponentRegistry.h"

namespace Quarn::Utilities {

void RegisterUtilitiesTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<SexyOverlap>("SexyOverlap");
  ComponentRegistry::Add<Quarn::QRay>("QRay");
  ComponentRegistry::Add<TriggerEnterRelay>("TriggerEnterRelay");
  ComponentRegistry::Add<QSwipes>("QSwipes");
}

} // namespace Quarn::Utilities
