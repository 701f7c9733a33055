#pragma once
// FeedbackCameraZoom: moves the active camera's zoom controller (CameraTools::AddRelativeZoom)
// by `to` over `duration`; with `yoyo`, `duration` real seconds later by -`to` again, back where
// it was. A scene without the zoom controller is a configuration error.

#include "feedbacks/FeedbackBase.h"

namespace Quarn {

class FeedbackCameraZoom : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  float duration = 0.3f;
  float to = 1;
  bool yoyo = false;
};

} // namespace Quarn
