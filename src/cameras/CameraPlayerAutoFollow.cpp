/*
 * Points the virtual camera on this object at the player, and does nothing if either is absent.
 */
#include "cameras/CameraPlayerAutoFollow.h"

#include "core/CommonGameplayFacade.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn::Cameras {

void CameraPlayerAutoFollow::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_follow", _follow);
  v.Field("_lookAt", _lookAt);
}

void CameraPlayerAutoFollow::Apply() {
  Engine::VirtualCamera* camera = GetComponent<Engine::VirtualCamera>();
  Core::Player* player = Core::CommonGameplayFacade::_player();
  if (!camera || !player) return;
  // A flag that is off leaves the camera's existing reference as it is, so clearing a flag and
  // calling Apply again does not detach the player.
  if (_follow) camera->follow = Engine::Ref<Engine::GameObject>(&player->GetGameObject());
  if (_lookAt) camera->lookAt = Engine::Ref<Engine::GameObject>(&player->GetGameObject());
}

} // namespace Quarn::Cameras
