#pragma once
// Registers the tween animation components (the kinds, the game-state players, TweenReset,
// TweenCheck, AvoidChildrenFade, TransformProbe) and, with them, the game core's service
// components (core/CoreServiceTypes.h), so scene files can name them. Harmless to call again.

namespace Quarn::Animations {
void RegisterAnimationTypes();
}
