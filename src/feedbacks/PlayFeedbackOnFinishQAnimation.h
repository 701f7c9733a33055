#pragma once
// PlayFeedbackOnFinishQAnimation: Play(owner) each time `_animation` raises Completed. Subscribed
// when enabled (after the base's own enabling), unsubscribed when disabled, so it holds a
// subscription only while enabled. No animation: nothing to listen to, nothing played.

#include "feedbacks/FeedbackInvokerBase.h"

#include "animations/QAnimation.h"

#include "engine/core/Event.h"

namespace Quarn {

class PlayFeedbackOnFinishQAnimation : public FeedbackInvokerBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  Engine::Ref<Animations::QAnimation> _animation;

private:
  Engine::Ref<Animations::QAnimation> _subscribedTo;
  Engine::Subscription _subscription;
};

} // namespace Quarn
