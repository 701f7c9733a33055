/*
 * Polls a ray component in Update and plays feedback from this object towards an enemy it hits.
 */
#include "feedbacks/PlayFeedbackOnRay.h"

#include "core/Unit.h"

#include "engine/physics/Collider.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void PlayFeedbackOnRay::VisitFields(Engine::FieldVisitor& v) {
  FeedbackInvokerBase::VisitFields(v);
  v.Field("_ray", _ray);
}

void PlayFeedbackOnRay::Update() {
  const QRay* ray = _ray.Get();
  if (!ray || !ray->Hit()) return;
  // The stored hit can outlive its collider, so the reference is resolved here before use.
  Engine::Collider* collider = ray->Hit()->collider.Get();
  if (!collider || !collider->GetGameObject().GetComponent<Core::Enemy>()) return;
  if (FeedbackPlayer* player = Trigger()) player->Play(&GetTransform(), &collider->GetTransform());
}

} // namespace Quarn
