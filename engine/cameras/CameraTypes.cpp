/*
 * Binds each rig component class to the name that scene and template files use for it. Those
 * strings are part of the data format, so renaming a C++ class must not change them.
 */
#include "engine/cameras/CameraTypes.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraFraming.h"
#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/TargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterCameraTypes() {
  ComponentRegistry::Add<VirtualCamera>("VirtualCamera");
  ComponentRegistry::Add<CameraFraming>("CameraFraming");
  ComponentRegistry::Add<CameraNoise>("CameraNoise");
  ComponentRegistry::Add<TargetGroup>("TargetGroup");
  ComponentRegistry::Add<CameraBrain>("CameraBrain");
}

} // namespace Engine
