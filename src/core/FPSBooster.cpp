#include "core/FPSBooster.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"

namespace Quarn::Core {

void FPSBooster::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_desiredFPS", _desiredFPS);
  v.Field("_physFPS", _physFPS);
  v.Field("_shadows", _shadows);
  v.Field("_pp", _pp);
}

void FPSBooster::Start() { Engine::Time::SetTargetFrameRate(_desiredFPS); }

void FPSBooster::Apply() {
  // A zero or negative rate would give an infinite or negative step.
  if (_physFPS > 0) Engine::Time::SetFixedDeltaTime(1.0f / _physFPS);
}

} // namespace Quarn::Core
