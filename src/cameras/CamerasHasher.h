#pragma once
// CamerasHasher: the scene's registry of the camera rig, the way feedbacks and the squad reach
// the camera (CommonGameplayFacade::_camerasHasher(), a scene search). Its creation and per-frame
// calls run before ordinary components (execution order -10).
//
//   CameraTools()         the zoom controller on the first of `_vcams` (may be null)
//   ActiveCamera()        the brain's live virtual camera, else the first of `_vcams`
//   ActiveCameraFraming() the framing of the active camera, taken on the first frame
//   ActiveCameraNoise()   its noise channel, taken on the first frame
// A later change of the live camera shows in ActiveCamera but not in the framing and noise.
// Check() fills the fields from the scene (the editor's command). Returned pointers are valid for
// the calling scope. Frame-loop thread only.

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraFraming.h"
#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Quarn::Cameras {

class CameraTools;

class CamerasHasher : public Engine::Component {
public:
  Engine::Ref<Engine::CameraBrain> _virtualCameraBrain;
  std::vector<Engine::Ref<Engine::VirtualCamera>> _vcams;

  CameraTools* GetCameraTools() const;
  Engine::VirtualCamera* ActiveCamera() const;
  Engine::CameraFraming* ActiveCameraFraming() const { return _framing.Get(); }
  Engine::CameraNoise* ActiveCameraNoise() const { return _noise.Get(); }

  // When the scene has a brain: stores it and every virtual camera of the scene.
  void Check();

  int ExecutionOrder() const override { return -10; }
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;

private:
  Engine::Ref<Engine::CameraFraming> _framing;
  Engine::Ref<Engine::CameraNoise> _noise;
};

} // namespace Quarn::Cameras

namespace Quarn::Core::CommonGameplayFacade {
// The scene's first hasher (a scene search), or null.
Cameras::CamerasHasher* _camerasHasher();
} // namespace Quarn::Core::CommonGameplayFacade

namespace Quarn::Cameras {
// The zoom controller the squad and its members ask whether they are in a field: the hasher's,
// else the scene's first, or null.
CameraTools* SceneCameraTools();
} // namespace Quarn::Cameras
