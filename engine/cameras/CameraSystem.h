#pragma once
// Hooks the camera rig into the Runtime's frame: in the systems' late update (after every
// component's LateUpdate and the late tweens) it runs CameraRegistry::UpdateRig for the active
// scene, so the brains show the live virtual cameras before the frame is rendered.
// Add it once at start-up: CameraSystem::Install(runtime) (Platform::Install does).

#include "engine/scene/Runtime.h"

namespace Engine {

class CameraSystem final : public System {
public:
  // The runtime's CameraSystem, added on first call.
  static CameraSystem& Install(Runtime& runtime);

  void LateUpdate(Scene& scene) override;
};

} // namespace Engine
