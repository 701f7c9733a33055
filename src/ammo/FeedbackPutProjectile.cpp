/*
 * Starts three tweens on a stored crate that share one duration and ease, so they end together.
 * The crate's leaveIt flag picks both the final scale and whether the crate is recycled
 * afterwards, so it must be set before Play() runs.
 */
#include "ammo/FeedbackPutProjectile.h"

#include "ammo/ProjectileContainer.h"
#include "utilities/GameplaySugar.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"

void FeedbackPutProjectile::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("projectileScale", projectileScale);
  v.Field("grabScaleDuration", grabScaleDuration);
  v.Field("ease", ease);
  // Zero is accepted; only a negative duration is refused.
  if (grabScaleDuration < 0) v.Reject("grabScaleDuration", "a duration of 0 or more");
}

void FeedbackPutProjectile::Play() {
  Engine::GameObject* target = Target.Get();
  ProjectileContainer* crate = target ? target->GetComponent<ProjectileContainer>() : nullptr;
  if (!crate) return;
  crate->ChangeModel();
  Engine::Transform& transform = crate->GetTransform();
  Engine::DoLocalJump(transform, Position, 1.0f, 1, grabScaleDuration).SetEase(ease);
  Engine::DoLocalRotate(transform, {0, -90, 0}, grabScaleDuration).SetEase(ease);
  Engine::DoScale(transform, crate->leaveIt ? projectileScale : 0.0f, grabScaleDuration).SetEase(ease);
  if (crate->leaveIt) return;
  // The delayed call runs after Play() has returned, so it holds a Ref rather than the crate
  // pointer, which could be stale by then.
  const Engine::Ref<ProjectileContainer> flown(*crate);
  Quarn::Utilities::GameplaySugar::AfterCall(
      grabScaleDuration,
      [flown] {
        if (ProjectileContainer* done = flown.Get()) done->Recycle();
      },
      [flown] { return flown.Get() != nullptr; });
}
