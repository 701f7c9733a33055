/*
 * Ties the component names used in scene files to the C++ classes that implement them. One
 * function makes all the entries, so it has to run before a scene that names one of these
 * components is loaded.
 */
#include "animations/AnimationTypes.h"

#include "animations/AvoidChildrenFade.h"
#include "animations/ColorUIAnim.h"
#include "animations/FadeAnimation.h"
#include "animations/JumpAnimation.h"
#include "animations/MovementAnimation.h"
#include "animations/PlayAnimationClipOnGameState.h"
#include "animations/PlayQAnimationOnGameState.h"
#include "animations/PunchAnimation.h"
#include "animations/RotateAnimation.h"
#include "animations/RoundnessUIAnim.h"
#include "animations/ScaleAnimation.h"
#include "animations/SizeUIAnim.h"
#include "animations/TransformProbe.h"
#include "animations/TweenCheck.h"
#include "animations/TweenReset.h"

#include "engine/scene/ComponentRegistry.h"

namespace Quarn::Animations {

void RegisterAnimationTypes() {
  using Engine::ComponentRegistry;
  // The string is what scene files refer to, independent of the class name: a class can be renamed
  // freely, but a changed string no longer matches scenes already written. A new animation needs
  // its include above and an entry here.
  ComponentRegistry::Add<MovementAnimation>("MovementAnimation");
  ComponentRegistry::Add<RotateAnimation>("RotateAnimation");
  ComponentRegistry::Add<ScaleAnimation>("ScaleAnimation");
  ComponentRegistry::Add<FadeAnimation>("FadeAnimation");
  ComponentRegistry::Add<JumpAnimation>("JumpAnimation");
  ComponentRegistry::Add<PunchAnimation>("PunchAnimation");
  ComponentRegistry::Add<PlayQAnimationOnGameState>("PlayQAnimationOnGameState");
  ComponentRegistry::Add<PlayAnimationClipOnGameState>("PlayAnimationClipOnGameState");
  ComponentRegistry::Add<TweenReset>("TweenReset");
  ComponentRegistry::Add<TweenCheck>("TweenCheck");
  ComponentRegistry::Add<AvoidChildrenFade>("AvoidChildrenFade");
  ComponentRegistry::Add<TransformProbe>("TransformProbe");
  // These are the button animations; UIAnim, the base ColorUIAnim builds on, gets no entry of its
  // own.
  ComponentRegistry::Add<SizeUIAnim>("SizeUIAnim");
  ComponentRegistry::Add<ColorUIAnim>("ColorUIAnim");
  ComponentRegistry::Add<RoundnessUIAnim>("RoundnessUIAnim");
}

} // namespace Quarn::Animations
