/*
 * Resolves the scene's camera rig for other code: the zoom controller, the live virtual camera,
 * and that camera's framing and noise. Lookups read the two visited fields, which come from data
 * or are refilled by Check, and Start caches framing and noise from whichever camera is active at
 * that moment. SceneCameraTools reaches the hasher through the facade accessor defined at the end.
 */
#include "cameras/CamerasHasher.h"

#include "cameras/CameraTools.h"
#include "core/CommonGameplayFacade.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace Quarn::Cameras {

void CamerasHasher::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_virtualCameraBrain", _virtualCameraBrain);
  v.Field("_vcams", _vcams);
}

CameraTools* SceneCameraTools() {
  // Falls through to the scene search both when there is no hasher and when its first camera is
  // gone or carries no CameraTools.
  if (CamerasHasher* hasher = Core::CommonGameplayFacade::_camerasHasher())
    if (CameraTools* tools = hasher->GetCameraTools()) return tools;
  return Core::SceneSearch<CameraTools>();
}

CameraTools* CamerasHasher::GetCameraTools() const {
  if (_vcams.empty()) return nullptr;
  Engine::VirtualCamera* first = _vcams.front().Get();
  return first ? first->GetComponent<CameraTools>() : nullptr;
}

Engine::VirtualCamera* CamerasHasher::ActiveCamera() const {
  if (Engine::CameraBrain* brain = _virtualCameraBrain.Get())
    if (Engine::VirtualCamera* live = brain->ActiveVirtualCamera()) return live;
  return _vcams.empty() ? nullptr : _vcams.front().Get();
}

void CamerasHasher::Start() {
  Engine::VirtualCamera* active = ActiveCamera();
  if (!active) return;
  _framing = Engine::Ref<Engine::CameraFraming>(active->GetComponent<Engine::CameraFraming>());
  _noise = Engine::Ref<Engine::CameraNoise>(active->GetComponent<Engine::CameraNoise>());
}

void CamerasHasher::Check() {
  Engine::Scene& scene = GetScene();
  Engine::CameraBrain* brain = scene.FindFirst<Engine::CameraBrain>();
  // Without a brain the stored fields stay as they were; with one, clearing first keeps a repeated
  // call from listing each camera twice.
  if (!brain) return;
  _virtualCameraBrain = Engine::Ref<Engine::CameraBrain>(brain);
  _vcams.clear();
  for (Engine::VirtualCamera* camera : scene.FindAll<Engine::VirtualCamera>()) _vcams.emplace_back(camera);
}

} // namespace Quarn::Cameras

namespace Quarn::Core {

namespace {
FacadeSlot<Cameras::CamerasHasher> camerasHasher;
} // namespace

Cameras::CamerasHasher* CommonGameplayFacade::_camerasHasher() {
  return camerasHasher.GetOr([] { return SceneSearch<Cameras::CamerasHasher>(); });
}

} // namespace Quarn::Core
