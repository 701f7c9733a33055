#pragma once
// Registers the animation module with the engine: the Animator and Figure components (for scene
// and template files), the loaders of AnimationClip, AvatarMask, AnimatorController and
// FigureLayout (so AssetRef fields of those kinds resolve), and the event-list actions
// "Animator.SetTrigger" and "Animator.ResetTrigger" (one text argument). Call once at start-up;
// calling again is harmless.

namespace Engine {

void RegisterAnimationTypes();

} // namespace Engine
