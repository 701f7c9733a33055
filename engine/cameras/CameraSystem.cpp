#include "engine/cameras/CameraSystem.h"

#include "engine/cameras/CameraRegistry.h"

namespace Engine {

CameraSystem& CameraSystem::Install(Runtime& runtime) {
  if (CameraSystem* existing = runtime.FindSystem<CameraSystem>()) return *existing;
  return runtime.AddSystem<CameraSystem>();
}

void CameraSystem::LateUpdate(Scene& scene) {
  // A scene without any rig part has no registry: nothing to do.
  if (auto* registry = scene.FindService<CameraRegistry>()) registry->UpdateRig();
}

} // namespace Engine
