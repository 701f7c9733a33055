#pragma once
// FeedbackEvent: invokes `action`, a list of calls edited in data and bound when the scene loads
// (engine/scene/EventList.h), plus any listener added from code. An empty list does nothing.

#include "feedbacks/FeedbackBase.h"

#include "engine/scene/EventList.h"

namespace Quarn {

class FeedbackEvent : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override { action.Invoke(); }

  Engine::EventList action;
};

} // namespace Quarn
