/*
 * Connects the animation classes to the engine's static registries: asset loaders go to
 * ResourceStore, component names to ComponentRegistry and the trigger calls to Actions. Nothing is
 * stored here, so the one rule is order: run it before data that names these types is read.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AvatarMask.h"
#include "engine/animation/Figure.h"
#include "engine/data/ResourceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EventList.h"

namespace Engine {

void RegisterAnimationTypes() {
  ResourceStore::RegisterLoader<AnimationClip>(&AnimationClip::Load);
  ResourceStore::RegisterLoader<AvatarMask>(&AvatarMask::Load);
  ResourceStore::RegisterLoader<AnimatorController>(&AnimatorController::Load);
  ResourceStore::RegisterLoader<FigureLayout>(&FigureLayout::Load);
  ComponentRegistry::Add<Animator>("Animator");
  ComponentRegistry::Add<Figure>("Figure");
  Actions::Method<Animator, const std::string&>("Animator.SetTrigger", &Animator::SetTrigger);
  Actions::Method<Animator, const std::string&>("Animator.ResetTrigger", &Animator::ResetTrigger);
}

} // namespace Engine
