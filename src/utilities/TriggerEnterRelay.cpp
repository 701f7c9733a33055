/*
 * Passes a trigger entry on to OnEnter's subscribers as two transforms, doing nothing when there
 * are none.
 */
#include "utilities/TriggerEnterRelay.h"

#include "engine/physics/Collider.h"

namespace Quarn::Utilities {

void TriggerEnterRelay::OnTriggerEnter(Engine::Collider& other) {
  if (OnEnter.Empty()) return;
  OnEnter.Invoke(other.GetTransform(), GetTransform());
}

} // namespace Quarn::Utilities
