/*
 * Adds the call list to the visited fields, so data can fill it.
 */
#include "feedbacks/FeedbackEvent.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void FeedbackEvent::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("action", action);
}

} // namespace Quarn
