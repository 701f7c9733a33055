#pragma once
// DamageTextRoot: marks the UI object (below a Canvas) that parents the floating damage numbers.
// One per scene; FloatingDamageNumbers finds the first. Best a full-screen rectangle, so the
// numbers can go anywhere on the screen.

#include "engine/scene/Component.h"

class DamageTextRoot : public Engine::Component {};
