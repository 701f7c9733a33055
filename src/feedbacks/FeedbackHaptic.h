#pragma once
// FeedbackHaptic: the strong vibration (QHaptic::HapticHard, under its process-wide rate limit
// and the haptic settings). No fields.

#include "feedbacks/FeedbackBase.h"

namespace Quarn {

class FeedbackHaptic : public FeedbackBase {
public:
  void Play() override;
};

} // namespace Quarn
