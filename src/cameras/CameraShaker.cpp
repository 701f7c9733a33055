/*
 * Plays a shake by setting the gains of a camera's noise channel and then fading the amplitude.
 * Shake stores the profile and starts a routine for the delay, StartShake sets the gains and the
 * timer, and Update counts that timer down. The gameplay variant feeds the same path from the win
 * and lose states.
 */
#include "cameras/CameraShaker.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameState.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace Quarn::Cameras {

void ShakeProfile::VisitFields(Engine::FieldVisitor& v) {
  v.Field("frequency", frequency);
  v.Field("intensity", intensity);
  v.Field("time", time);
  // Written as a negated comparison so that NaN, which fails every ordered comparison, is rejected
  // too.
  if (!(time >= 0)) v.Reject("time", "seconds, 0 or more");
  v.Field("delay", delay);
  if (!(delay >= 0)) v.Reject("delay", "seconds, 0 or more");
}

void CameraShaker::VisitFields(Engine::FieldVisitor&) {}

void CameraShaker::Shake(const ShakeProfileRef& profile) { Shake(profile.Shared()); }

void CameraShaker::Shake(std::shared_ptr<const ShakeProfile> profile) {
  if (!_vcam.Get()) {
    _vcam = Engine::Ref<Engine::VirtualCamera>(GetComponent<Engine::VirtualCamera>());
    _cameraNoise = Engine::Ref<Engine::CameraNoise>(GetComponent<Engine::CameraNoise>());
  }
  if (!profile) return;
  // Read before the move below, which leaves `profile` empty.
  const float delay = profile->delay;
  _shakeProfile = std::move(profile);
  StartRoutine(StartAfter(delay));
}

Engine::Routine CameraShaker::StartAfter(float delay) {
  // Scaled time, so a paused game (time scale 0) holds the shake back.
  if (delay > 0) co_await Engine::WaitSeconds{delay};
  StartShake();
}

void CameraShaker::StartShake() {
  if (!_shakeProfile) return;
  if (Engine::CameraNoise* noise = _cameraNoise.Get()) {
    noise->amplitudeGain = _shakeProfile->intensity;
    noise->frequencyGain = _shakeProfile->frequency;
  }
  // The timer is set even without a noise channel, so ShakeTimer still counts down.
  _shakeTimer = _shakeProfile->time;
}

void CameraShaker::Update() {
  if (_shakeTimer <= 0 || !_shakeProfile) return;
  _shakeTimer -= Engine::Time::DeltaTime();
  // With time 2 and 0.5 left, fallen is 0.75 and an intensity of 4 gives amplitude 1. The last
  // step usually takes the timer below 0; the clamp then holds fallen at 1, so the amplitude ends
  // at 0 and not negative.
  const float fallen = std::clamp(1 - _shakeTimer / _shakeProfile->time, 0.0f, 1.0f);
  if (Engine::CameraNoise* noise = _cameraNoise.Get()) noise->amplitudeGain = _shakeProfile->intensity * (1 - fallen);
}

void GameplayCameraShaker::VisitFields(Engine::FieldVisitor& v) {
  CameraShaker::VisitFields(v);
  v.Field("_winShake", _winShake);
  v.Field("_loseShake", _loseShake);
}

void GameplayCameraShaker::OnEnable() {
  Core::GameStateMachine* machine = Core::CommonGameplayFacade::_stateMachine();
  if (!machine) return;
  // The handlers stay subscribed after this object is gone, hence the weak handle; they read the
  // profile when the state is entered, not now.
  const Engine::Ref<GameplayCameraShaker> self(this);
  machine->On<Core::WinState>(
      [self] {
        if (GameplayCameraShaker* shaker = self.Get()) shaker->Shake(shaker->_winShake);
      },
      &GetGameObject());
  machine->On<Core::LoseState>(
      [self] {
        if (GameplayCameraShaker* shaker = self.Get()) shaker->Shake(shaker->_loseShake);
      },
      &GetGameObject());
}

} // namespace Quarn::Cameras
