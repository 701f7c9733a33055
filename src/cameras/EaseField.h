#pragma once
// Eases of the camera tools are written by name in data ("Linear", "OutQuad"); `Custom` needs a
// curve, so only the named ones are offered.

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Ease.h"

namespace Quarn::Cameras {

void VisitEase(Engine::FieldVisitor& v, const char* name, Engine::Ease& ease);

} // namespace Quarn::Cameras
