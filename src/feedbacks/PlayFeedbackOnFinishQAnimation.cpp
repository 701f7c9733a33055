/*
 * Ties a finished animation to an owner play through an event subscription kept between OnEnable
 * and OnDisable.
 */
#include "feedbacks/PlayFeedbackOnFinishQAnimation.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void PlayFeedbackOnFinishQAnimation::VisitFields(Engine::FieldVisitor& v) {
  FeedbackInvokerBase::VisitFields(v);
  v.Field("_animation", _animation);
}

void PlayFeedbackOnFinishQAnimation::OnEnable() {
  FeedbackInvokerBase::OnEnable();
  Animations::QAnimation* animation = _animation.Get();
  if (!animation) return;
  // Remembers which animation was subscribed to: _animation is public and may point elsewhere by
  // the time OnDisable has to unsubscribe.
  _subscribedTo = _animation;
  _subscription = animation->Completed.Subscribe(*this, [this] { PlayOwner(); });
}

void PlayFeedbackOnFinishQAnimation::OnDisable() {
  FeedbackInvokerBase::OnDisable();
  if (Animations::QAnimation* animation = _subscribedTo.Get()) animation->Completed.Unsubscribe(_subscription);
  _subscribedTo.Reset();
  _subscription = {};
}

} // namespace Quarn
