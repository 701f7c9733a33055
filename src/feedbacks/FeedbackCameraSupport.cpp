/*
 * Gives the camera feedbacks one path from the scene to the rig: the hasher first, then the camera
 * or its tools. Null tells the caller to stop, as the error has been logged against the feedback
 * passed in.
 */
#include "feedbacks/FeedbackCameraSupport.h"

#include "feedbacks/FeedbackBase.h"

#include "cameras/CameraTools.h"
#include "cameras/CamerasHasher.h"

namespace Quarn {

Cameras::CamerasHasher* SceneCamerasHasher(const FeedbackBase& feedback) {
  Cameras::CamerasHasher* hasher = Core::CommonGameplayFacade::_camerasHasher();
  if (!hasher) feedback.ReportMissing("the scene", "has no CamerasHasher");
  return hasher;
}

Engine::VirtualCamera* ActiveVirtualCamera(const FeedbackBase& feedback) {
  Cameras::CamerasHasher* hasher = SceneCamerasHasher(feedback);
  Engine::VirtualCamera* camera = hasher ? hasher->ActiveCamera() : nullptr;
  // Testing the hasher again separates a scene without a hasher from one without an active camera,
  // so each failure logs one line.
  if (hasher && !camera) feedback.ReportMissing("the scene", "has no active virtual camera");
  return camera;
}

Cameras::CameraTools* ActiveCameraTools(const FeedbackBase& feedback) {
  Cameras::CamerasHasher* hasher = SceneCamerasHasher(feedback);
  Cameras::CameraTools* tools = hasher ? hasher->GetCameraTools() : nullptr;
  if (hasher && !tools) feedback.ReportMissing("the active camera", "has no CameraTools");
  return tools;
}

} // namespace Quarn
