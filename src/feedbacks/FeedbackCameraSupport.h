#pragma once
// What the camera kinds share: the rig of the scene as the cameras registry (CamerasHasher) sees
// it. Each lookup reports its absence as the feedback's configuration error and returns null.

namespace Engine {
class VirtualCamera;
}

namespace Quarn {

class FeedbackBase;
namespace Cameras {
class CamerasHasher;
class CameraTools;
} // namespace Cameras

Cameras::CamerasHasher* SceneCamerasHasher(const FeedbackBase& feedback);
Engine::VirtualCamera* ActiveVirtualCamera(const FeedbackBase& feedback);
Cameras::CameraTools* ActiveCameraTools(const FeedbackBase& feedback);

} // namespace Quarn
