#pragma once
// CameraPlayerAutoFollow: on its first frame, when its object has a virtual camera and the scene
// has a Player unit (CommonGameplayFacade::_player()), points the camera at the player: with
// `_follow` the camera follows the player's object, with `_lookAt` it looks at it.
// Apply() does the same again (after the fields change). Frame-loop thread only.

#include "engine/scene/Component.h"

namespace Quarn::Cameras {

class CameraPlayerAutoFollow : public Engine::Component {
public:
  void Apply();

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override { Apply(); }

private:
  bool _follow = false;
  bool _lookAt = false;
};

} // namespace Quarn::Cameras
