/*
 * Eases the camera distance towards a separate zoom target. Zoom requests change the target,
 * directly or through a tween, and Follow closes part of the remaining gap in the update that
 * _updateType selects. Start must have cached the framing and created the target before Follow has
 * any effect.
 */
#include "cameras/CameraTools.h"

#include "cameras/EaseField.h"
#include "core/CommonGameplayFacade.h"
#include "utilities/GameplaySugar.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <stdexcept>

namespace Quarn::Cameras {

void CameraTools::VisitFields(Engine::FieldVisitor& v) {
  VisitEase(v, "_ease", _ease);
  v.Field("_updateType", _updateType);
  v.Field("_to", _to);
  v.Field("_duration", _duration);
  v.Field("_zoomLerpValue", _zoomLerpValue);
  v.Field("_delay", _delay);
  v.Field("_plusPriority", _plusPriority);
  v.Field("_playOnEnable", _playOnEnable);
  v.Field("_inField", _inField);
  v.Field("lastValue", lastValue);
}

Engine::CameraFraming* CameraTools::Framing() const {
  if (Engine::CameraFraming* framing = _framing.Get()) return framing;
  return GetComponent<Engine::CameraFraming>();
}

float CameraTools::Zoom() const {
  const Engine::CameraFraming* framing = Framing();
  return framing ? framing->cameraDistance : 0.0f;
}

// Moves the camera at once but leaves the target alone, so Follow pulls the distance back towards
// the target afterwards.
void CameraTools::SetZoom(float distance) {
  if (Engine::CameraFraming* framing = Framing()) framing->cameraDistance = distance;
}

// The flag is stored before listeners run, so one that calls SetRelativeZoom already gets the new
// mode. The target itself is not changed here.
void CameraTools::SetInField(bool inField) {
  _inField = inField;
  InFieldSet.Invoke(inField);
}

void CameraTools::SetRelativeZoom(float to) {
  float target = to;
  if (_inField) {
    const Core::GameplaySettings* settings = Core::CommonGameplayFacade::_gameData();
    target = settings ? settings->cameraZoomRange.x : 0.0f;
  }
  _target.Set(target);
  // Keeps the requested value, not the one that field mode put in its place, so the request can
  // still be read later.
  lastValue = to;
}

Engine::TweenHandle CameraTools::AddRelativeZoom(float to, float duration) {
  return _target.AddRelative(to, duration, _ease);
}

void CameraTools::ApplyZoomDebug() {
  // The call runs after a delay in which this component may be destroyed, so it holds a weak
  // handle and checks it first.
  Engine::Ref<CameraTools> self(this);
  Utilities::GameplaySugar::AfterCall(_delay, [self] {
    CameraTools* tools = self.Get();
    if (!tools) return;
    // The bonus is added to the current priority, so repeated calls accumulate; zero or a negative
    // value leaves the priority unchanged.
    if (tools->_plusPriority > 0) {
      if (Engine::VirtualCamera* camera = tools->GetComponent<Engine::VirtualCamera>())
        camera->priority += tools->_plusPriority;
    }
    tools->AddRelativeZoom(tools->_to, tools->_duration);
  });
}

void CameraTools::OnEnable() {
  if (_playOnEnable) ApplyZoomDebug();
}

void CameraTools::Start() {
  _vcam = Engine::Ref<Engine::VirtualCamera>(GetComponent<Engine::VirtualCamera>());
  _framing = Engine::Ref<Engine::CameraFraming>(GetComponent<Engine::CameraFraming>());
  // Checked before the next line reads the framing's distance for the target's starting value.
  if (!_framing) throw std::logic_error("Framing component not found on " + GetGameObject().Name() + "!");
  _target.Create(GetGameObject(), _framing.Get()->cameraDistance);
}

void CameraTools::Follow(float stepTime) {
  Engine::CameraFraming* framing = _framing.Get();
  if (!framing || !_target.Exists()) return;
  const float target = _target.Value();
  // A step of 0.02 with _zoomLerpValue 5 closes 0.1 of the gap: from 10 towards 20 the distance
  // becomes 11. The clamp stops a long step from passing the target and a negative factor from
  // moving away from it.
  framing->cameraDistance += (target - framing->cameraDistance) * std::clamp(stepTime * _zoomLerpValue, 0.0f, 1.0f);
}

void CameraTools::Update() {
  if (_updateType == Core::UpdateType::EveryFrame) Follow(Engine::Time::DeltaTime());
}

void CameraTools::FixedUpdate() {
  if (_updateType == Core::UpdateType::EveryPhysicsStep) Follow(Engine::Time::FixedDeltaTime());
}

void CameraTools::LateUpdate() {
  if (_updateType == Core::UpdateType::EveryLateFrame) Follow(Engine::Time::DeltaTime());
}

} // namespace Quarn::Cameras
