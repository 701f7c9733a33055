#include "cameras/CamerasTypes.h"

#include "cameras/AnimatedZoomHub.h"
#include "cameras/AttachSelfToCameraOnStart.h"
#include "cameras/CameraDistanceAnimation.h"
#include "cameras/CameraPlayerAutoFollow.h"
#include "cameras/CameraPrioritySetters.h"
#include "cameras/CameraTools.h"
#include "cameras/CamerasHasher.h"

#include "engine/scene/ComponentRegistry.h"

namespace Quarn::Cameras {

void RegisterCamerasTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<CamerasHasher>("CamerasHasher");
  ComponentRegistry::Add<CameraTools>("CameraTools");
  ComponentRegistry::Add<AnimatedZoomHub>("AnimatedZoomHub");
  ComponentRegistry::Add<CameraDistanceAnimation>("CameraDistanceAnimation");
  ComponentRegistry::Add<SetCameraPriorityAfter>("SetCameraPriorityAfter");
  ComponentRegistry::Add<SetCameraPriorityOnGameRun>("SetCameraPriorityOnGameRun");
  ComponentRegistry::Add<SetCameraPriorityOnGameWin>("SetCameraPriorityOnGameWin");
  ComponentRegistry::Add<CameraPlayerAutoFollow>("CameraPlayerAutoFollow");
  ComponentRegistry::Add<AttachSelfToCameraOnStart>("AttachSelfToCameraOnStart");
}

} // namespace Quarn::Cameras
