/*
 * Drives a framing's camera distance from a separate tweened target. Start caches the framing,
 * creates the target from its distance and may start the first zoom; Follow then copies the
 * target's value in the chosen update.
 */
#include "cameras/AnimatedZoomHub.h"

#include "cameras/EaseField.h"

#include "engine/scene/FieldVisitor.h"

#include <stdexcept>

namespace Quarn::Cameras {

void AnimatedZoomHub::VisitFields(Engine::FieldVisitor& v) {
  VisitEase(v, "_ease", _ease);
  v.Field("_updateType", _updateType);
  v.Field("_to", _to);
  v.Field("_duration", _duration);
  v.Field("_playAtStart", _playAtStart);
}

// Falls back to a component lookup while the cached reference is empty, so Zoom and SetZoom also
// work before Start.
Engine::CameraFraming* AnimatedZoomHub::Framing() const {
  if (Engine::CameraFraming* framing = _framing.Get()) return framing;
  return GetComponent<Engine::CameraFraming>();
}

float AnimatedZoomHub::Zoom() const {
  const Engine::CameraFraming* framing = Framing();
  return framing ? framing->cameraDistance : 0.0f;
}

// Writes the framing only, not the target, so the next Follow replaces this distance once the
// target exists.
void AnimatedZoomHub::SetZoom(float distance) {
  if (Engine::CameraFraming* framing = Framing()) framing->cameraDistance = distance;
}

Engine::TweenHandle AnimatedZoomHub::AddRelativeZoom(float to, float duration) {
  return _target.AddRelative(to, duration, _ease);
}

void AnimatedZoomHub::Start() {
  _framing = Engine::Ref<Engine::CameraFraming>(GetComponent<Engine::CameraFraming>());
  if (!_framing) throw std::logic_error("Framing component not found on " + GetGameObject().Name() + "!");
  // The target must exist before AddRelativeZoom below uses it, and it starts at the current
  // distance so that the first Follow causes no jump.
  _target.Create(GetGameObject(), _framing.Get()->cameraDistance);
  if (_playAtStart) AddRelativeZoom(_to, _duration);
}

void AnimatedZoomHub::Follow() {
  Engine::CameraFraming* framing = _framing.Get();
  if (framing && _target.Exists()) framing->cameraDistance = _target.Value();
}

void AnimatedZoomHub::Update() {
  if (_updateType == Core::UpdateType::EveryFrame) Follow();
}

void AnimatedZoomHub::FixedUpdate() {
  if (_updateType == Core::UpdateType::EveryPhysicsStep) Follow();
}

void AnimatedZoomHub::LateUpdate() {
  if (_updateType == Core::UpdateType::EveryLateFrame) Follow();
}

} // namespace Quarn::Cameras
