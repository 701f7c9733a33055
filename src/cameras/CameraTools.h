#pragma once
// CameraTools: the zoom controller on a virtual camera. The framing's camera distance follows a
// hidden target (ZoomTarget, the child "VirtualBlendable" made on the first frame) that code sets
// absolutely (SetRelativeZoom) or moves by additive tweens (AddRelativeZoom). Each follow step
// the distance closes the share clamp(step time x `_zoomLerpValue`, 0, 1) of its gap: with 1 at
// 60 frames a second it closes 1/60 of the gap a frame, with 60 it reaches the target in a frame.
// The step runs in Update, FixedUpdate (by the physics step) or LateUpdate as `_updateType` says.
// In a field (`InField`) absolute settings pin the target to GameplaySettings::cameraZoomRange.x.
//
// First frame: takes the VirtualCamera and CameraFraming on its own object; without a framing it
// throws std::logic_error "Framing component not found on <object>!". Before the first frame,
// SetRelativeZoom has nothing to move (additive tweens already started move the target from
// their first update after it). With `_playOnEnable`, every enable runs the start zoom
// (ApplyZoomDebug). Frame-loop thread only.

#include "cameras/ZoomTarget.h"
#include "core/UpdateType.h"

#include "engine/cameras/CameraFraming.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace Quarn::Cameras {

class CameraTools : public Engine::Component {
public:
  // Fired on every set of InField (the squad re-runs its speed-and-zoom rule on it).
  Engine::Event<bool> InFieldSet;

  // The framing's camera distance (0 without a framing).
  float Zoom() const;
  void SetZoom(float distance);

  bool InField() const { return _inField; }
  void SetInField(bool inField);

  // The target at once: cameraZoomRange.x in a field, else `to`; lastValue = to either way.
  void SetRelativeZoom(float to);
  // An additive tween of the target by `to` over `duration` seconds with `_ease`.
  Engine::TweenHandle AddRelativeZoom(float to, float duration);
  // The start zoom: after `_delay` (real time; 0 acts at once) raise the camera's priority by
  // `_plusPriority` when > 0, then AddRelativeZoom(_to, _duration).
  void ApplyZoomDebug();

  float LastValue() const { return lastValue; }
  // The hidden target's distance (0 before the first frame).
  float Target() const { return _target.Value(); }
  Engine::Transform* VirtualBlendable() const { return _target.Transform(); }

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

private:
  void Follow(float stepTime);
  Engine::CameraFraming* Framing() const;

  Engine::Ease _ease = Engine::Ease::Linear;
  Core::UpdateType _updateType = Core::UpdateType::EveryFrame;
  float _to = 0;
  float _duration = 0;
  float _zoomLerpValue = 1;
  float _delay = 0;
  int _plusPriority = 0;
  bool _playOnEnable = false;
  bool _inField = false;
  float lastValue = 0;
  Engine::Ref<Engine::CameraFraming> _framing;
  ZoomTarget _target;
  Engine::Ref<Engine::VirtualCamera> _vcam;
};

} // namespace Quarn::Cameras
