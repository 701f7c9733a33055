#pragma once
// AnimatedZoomHub: a simpler zoom driver than CameraTools. On its first frame it makes its own
// hidden target ("VirtualBlendable", at the framing's current distance) and, with `_playAtStart`,
// runs AddRelativeZoom(_to, _duration). Its follow step (Update, FixedUpdate or LateUpdate as
// `_updateType` says) copies the target into the camera distance without smoothing.
// Without a framing on its object the first frame throws std::logic_error
// "Framing component not found on <object>!". Frame-loop thread only.

#include "cameras/ZoomTarget.h"
#include "core/UpdateType.h"

#include "engine/cameras/CameraFraming.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace Quarn::Cameras {

class AnimatedZoomHub : public Engine::Component {
public:
  float Zoom() const;
  void SetZoom(float distance);
  Engine::TweenHandle AddRelativeZoom(float to, float duration);
  // The editor button "Add relative zoom": AddRelativeZoom(_to, _duration).
  void AddRelativeZoomDebug() { AddRelativeZoom(_to, _duration); }
  float Target() const { return _target.Value(); }

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

private:
  void Follow();
  Engine::CameraFraming* Framing() const;

  Engine::Ease _ease = Engine::Ease::Linear;
  Core::UpdateType _updateType = Core::UpdateType::EveryFrame;
  float _to = 0;
  float _duration = 0;
  bool _playAtStart = false;
  Engine::Ref<Engine::CameraFraming> _framing;
  ZoomTarget _target;
};

} // namespace Quarn::Cameras
