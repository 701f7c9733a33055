#pragma once
// Registers the animations' components (the tween kinds, the game-state players, TweenReset,
// TweenCheck, AvoidChildrenFade, TransformProbe and the button UI animations "SizeUIAnim",
// "ColorUIAnim", "RoundnessUIAnim"), so scene files can name them. Harmless to call again.

namespace Quarn::Animations {
void RegisterAnimationTypes();
}
