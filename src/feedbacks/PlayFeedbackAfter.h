#pragma once
// PlayFeedbackAfter: on its first frame draws a delay from `_delay` and then Play(owner): a drawn
// 0 plays at once, any other value after that many seconds of real time (GameplaySugar::AfterCall).
// A delayed play whose invoker is destroyed meanwhile does not happen.

#include "feedbacks/FeedbackInvokerBase.h"

#include <glm/vec2.hpp>

namespace Quarn {

class PlayFeedbackAfter : public FeedbackInvokerBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;

  glm::vec2 _delay{0.0f};
};

} // namespace Quarn
