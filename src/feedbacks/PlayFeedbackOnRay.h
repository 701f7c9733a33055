#pragma once
// PlayFeedbackOnRay: every frame while enabled, when `_ray` (a Quarn::QRay) holds a hit whose
// collider still exists and whose object carries an Enemy unit: Play(owner, the hit object's
// transform). While the hit lasts a play is asked for every frame (the player's cooldown is the
// brake). No ray: nothing happens.

#include "feedbacks/FeedbackInvokerBase.h"

#include "utilities/QRayComponent.h"

namespace Quarn {

class PlayFeedbackOnRay : public FeedbackInvokerBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;

  Engine::Ref<QRay> _ray;
};

} // namespace Quarn
