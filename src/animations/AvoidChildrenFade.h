#pragma once
// AvoidChildrenFade: a marker. A FadeAnimation played on a parent leaves the UI graphics of an
// object carrying it alone (unless the fade sits on this object itself).

#include "engine/scene/Component.h"

namespace Quarn::Animations {

class AvoidChildrenFade : public Engine::Component {};

} // namespace Quarn::Animations
