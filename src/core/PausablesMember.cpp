/*
 * Enters a component in the hub's list as it awakes, and throws when FindLazy yields no hub.
 */
#include "core/PausablesMember.h"

#include "core/LazySugar.h"
#include "core/PausablesHub.h"

#include <stdexcept>

namespace Quarn::Core {

void PausablesMember::Awake() {
  PausablesHub* hub = LazySugar::FindLazy<PausablesHub>();
  if (!hub) throw std::runtime_error("PausablesMember: no PausablesHub in the scene and lazy creation is off");
  hub->AddPausable(*this);
}

} // namespace Quarn::Core
