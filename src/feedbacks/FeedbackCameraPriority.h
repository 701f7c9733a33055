#pragma once
// FeedbackCameraPriority: sets the priority of the active virtual camera (with
// `_isToActiveCamera`) or of `_vcam` to `_priority`; the rig then shows the camera of highest
// priority. A missing camera is a configuration error.

#include "feedbacks/FeedbackBase.h"

#include "engine/cameras/VirtualCamera.h"

namespace Quarn {

class FeedbackCameraPriority : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  int _priority = 0;
  bool _isToActiveCamera = true;
  Engine::Ref<Engine::VirtualCamera> _vcam;
};

} // namespace Quarn
