#pragma once
// PlayFeedbackOnStart: Play(owner) on its first frame.

#include "feedbacks/FeedbackInvokerBase.h"

namespace Quarn {

class PlayFeedbackOnStart : public FeedbackInvokerBase {
public:
  void Start() override { PlayOwner(); }
};

} // namespace Quarn
