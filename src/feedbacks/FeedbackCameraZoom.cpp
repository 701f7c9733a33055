/*
 * Applies a relative zoom and, for yoyo, schedules its opposite. Plays are not tracked, so
 * overlapping ones each add their own pair of moves.
 */
#include "feedbacks/FeedbackCameraZoom.h"

#include "feedbacks/FeedbackCameraSupport.h"
#include "utilities/GameplaySugar.h"

#include "cameras/CameraTools.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void FeedbackCameraZoom::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("duration", duration);
  v.Field("to", to);
  v.Field("yoyo", yoyo);
}

void FeedbackCameraZoom::Play() {
  Cameras::CameraTools* tools = ActiveCameraTools(*this);
  if (!tools) return;
  tools->AddRelativeZoom(to, duration);
  if (!yoyo) return;
  const Engine::Ref<Cameras::CameraTools> live(tools);
  // Copies keep the return equal to this play's move if the fields change meanwhile; the callback
  // does not need the feedback itself.
  const float back = -to;
  const float time = duration;
  Utilities::GameplaySugar::AfterCall(
      duration,
      [live, back, time] {
        if (Cameras::CameraTools* t = live.Get()) t->AddRelativeZoom(back, time);
      },
      [live] { return live.Get() != nullptr; });
}

} // namespace Quarn
