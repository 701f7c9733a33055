#pragma once
// Registers the camera tools' component classes for scene and template files: "CamerasHasher",
// "CameraTools", "AnimatedZoomHub", "CameraDistanceAnimation", "SetCameraPriorityAfter",
// "SetCameraPriorityOnGameRun", "SetCameraPriorityOnGameWin", "CameraPlayerAutoFollow",
// "AttachSelfToCameraOnStart". Calling again is harmless.

namespace Quarn::Cameras {

void RegisterCamerasTypes();

} // namespace Quarn::Cameras
