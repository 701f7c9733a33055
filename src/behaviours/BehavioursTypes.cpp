/*
 * Fills two name tables for the reusable behaviours: component classes that data can create by
 * name, and methods that event lists can call by name. Each entry ties a string to a type or a
 * member pointer, so nothing is created or run here. Registration has to happen before data using
 * these names is loaded.
 */
#include "behaviours/BehavioursTypes.h"

#include "behaviours/ChildSwitchers.h"
#include "behaviours/DragByMouseOnSurface.h"
#include "behaviours/EventCallers.h"
#include "behaviours/Lifetimer.h"
#include "behaviours/Movers.h"
#include "behaviours/RandomAppliers.h"
#include "behaviours/TransformHook.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EventList.h"

namespace Quarn::Gameplay {

void RegisterBehavioursTypes() {
  using Engine::ComponentRegistry;
  // The string, not the C++ name, is the lookup key. Renaming a class is harmless to data while
  // its string stays the same, but changing the string breaks the data that uses it. A new
  // behaviour needs its header included above and a line in this list.
  ComponentRegistry::Add<DoActionOnKeyDown>("DoActionOnKeyDown");
  ComponentRegistry::Add<DoActionOnStart>("DoActionOnStart");
  ComponentRegistry::Add<DoActionOnTap>("DoActionOnTap");
  ComponentRegistry::Add<DoActionOnPlayerEnter>("DoActionOnPlayerEnter");
  ComponentRegistry::Add<SetActivityOnPlayerEnter>("SetActivityOnPlayerEnter");
  ComponentRegistry::Add<AxisMover>("AxisMover");
  ComponentRegistry::Add<Rotator>("Rotator");
  ComponentRegistry::Add<TransformHook>("TransformHook");
  ComponentRegistry::Add<PlayerHook>("PlayerHook");
  ComponentRegistry::Add<TransformFreezer>("TransformFreezer");
  ComponentRegistry::Add<RotationIgnorer>("RotationIgnorer");
  ComponentRegistry::Add<FaceToCamera>("FaceToCamera");
  ComponentRegistry::Add<SetNullParentOnStart>("SetNullParentOnStart");
  ComponentRegistry::Add<RandomForcesApplier>("RandomForcesApplier");
  ComponentRegistry::Add<RandomRotationApplier>("RandomRotationApplier");
  ComponentRegistry::Add<RandomScaleApplier>("RandomScaleApplier");
  ComponentRegistry::Add<RandomSwiftApplier>("RandomSwiftApplier");
  ComponentRegistry::Add<RandomMaterialApplier>("RandomMaterialApplier");
  ComponentRegistry::Add<RandomChildrenSwitcher>("RandomChildrenSwitcher");
  ComponentRegistry::Add<ExplosionForceApplier>("ExplosionForceApplier");
  ComponentRegistry::Add<FactorObjectSwitcher>("FactorObjectSwitcher");
  ComponentRegistry::Add<NumericSiblingActivator>("NumericSiblingActivator");
  ComponentRegistry::Add<ChildNumericRigidbodyHandler>("ChildNumericRigidbodyHandler");
  ComponentRegistry::Add<GetMaterialOfParticleSystemFromParent>("GetMaterialOfParticleSystemFromParent");
  ComponentRegistry::Add<Lifetimer>("Lifetimer");
  ComponentRegistry::Add<FadeoutLifetimer>("FadeoutLifetimer");
  ComponentRegistry::Add<DragByMouseOnSurface>("DragByMouseOnSurface");

  using Engine::Actions;
  // Action keys take the form Class.Method, while the template argument and member pointer decide
  // which component type receives the call and what runs on it. Registering the class above does
  // not expose its methods; each one meant for event lists needs its own entry.
  Actions::Method<DragByMouseOnSurface>("DragByMouseOnSurface.OnClickDown", &DragByMouseOnSurface::OnClickDown);
  Actions::Method<DragByMouseOnSurface>("DragByMouseOnSurface.OnClickUp", &DragByMouseOnSurface::OnClickUp);
  // The extra `int` declares the argument passed to the method, so it has to agree with the
  // method's parameter.
  Actions::Method<NumericSiblingActivator, int>("NumericSiblingActivator.SetActiveChildrenCount",
                                                &NumericSiblingActivator::SetActiveChildrenCount);
  // The key ends in SetNonKinematicCount while the method is SetNonKinematic. Data depends on the
  // key alone, so keep it as it is when renaming the method.
  Actions::Method<ChildNumericRigidbodyHandler, int>("ChildNumericRigidbodyHandler.SetNonKinematicCount",
                                                     &ChildNumericRigidbodyHandler::SetNonKinematic);
  Actions::Method<RandomChildrenSwitcher>("RandomChildrenSwitcher.Switch", &RandomChildrenSwitcher::Switch);
  Actions::Method<Rotator>("Rotator.SwitchRandomness", &Rotator::SwitchRandomness);
  Actions::Method<Rotator>("Rotator.RecalculateSpeed", &Rotator::RecalculateSpeed);
}

} // namespace Quarn::Gameplay
