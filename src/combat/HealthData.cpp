/*
 * Exposes the shared maximum to the field visitor under its data key.
 */
#include "combat/HealthData.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void HealthData::VisitFields(Engine::FieldVisitor& v) { v.Field("maxPoints", maxPoints); }

} // namespace Quarn
