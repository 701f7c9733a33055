/*
 * Picks one camera, from the rig or from the data, and writes its priority. Nothing here restores
 * the old value.
 */
#include "feedbacks/FeedbackCameraPriority.h"

#include "feedbacks/FeedbackCameraSupport.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void FeedbackCameraPriority::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("_priority", _priority);
  v.Field("_isToActiveCamera", _isToActiveCamera);
  v.Field("_vcam", _vcam);
}

void FeedbackCameraPriority::Play() {
  Engine::VirtualCamera* camera = nullptr;
  if (_isToActiveCamera) {
    camera = ActiveVirtualCamera(*this);
  } else if (Require(_vcam.Get(), "_vcam")) {
    camera = _vcam.Get();
  }
  // Null means that the branch above has already reported the problem, so nothing more is logged.
  if (camera) camera->priority = _priority;
}

} // namespace Quarn
