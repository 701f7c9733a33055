#pragma once
// Registers the camera rig's component classes for scene and template files: "VirtualCamera",
// "CameraFraming", "CameraNoise", "TargetGroup", "CameraBrain". Calling again is harmless.
// The frame hook is separate: CameraSystem::Install(runtime).

namespace Engine {

void RegisterCameraTypes();

} // namespace Engine
