/*
 * Passes the play straight on, ignoring the event's context.
 */
#include "feedbacks/FeedbackHaptic.h"

#include "device/QHaptic.h"

namespace Quarn {

void FeedbackHaptic::Play() { Common::QHaptic::HapticHard(); }

} // namespace Quarn
