#pragma once
// Camera shake on a virtual camera's noise channel (Engine::CameraNoise), driven by ShakeProfiles.
//
// CameraShaker.Shake(profile): takes the virtual camera on its own object and its noise channel
// the first time; a missing profile does nothing; otherwise the profile replaces the one being
// played and, `delay` seconds of scaled time later, the shake starts: amplitude gain = intensity,
// frequency gain = frequency, timer = time. Every frame while the timer runs the amplitude falls
// linearly to exactly 0 when it runs out; the frequency gain stays. A shake under way is not
// blended with a new one; a profile with time 0 sets the amplitude and never lowers it. While the
// time scale is 0 a shake neither starts nor decays.
//
// GameplayCameraShaker: a CameraShaker that, when enabled, subscribes Shake(_winShake) to the
// game's win state and Shake(_loseShake) to its lose state (never removed; each call holds a weak
// handle, so a destroyed shaker is skipped). Frame-loop thread only.

#include "cameras/ShakeProfile.h"

#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace Quarn::Cameras {

class CameraShaker : public Engine::Component {
public:
  void Shake(const ShakeProfileRef& profile);
  void Shake(std::shared_ptr<const ShakeProfile> profile);

  const ShakeProfile* Profile() const { return _shakeProfile.get(); }
  float ShakeTimer() const { return _shakeTimer; }
  Engine::CameraNoise* Noise() const { return _cameraNoise.Get(); }

  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;

private:
  Engine::Routine StartAfter(float delay);
  void StartShake();

  Engine::Ref<Engine::VirtualCamera> _vcam;
  Engine::Ref<Engine::CameraNoise> _cameraNoise;
  std::shared_ptr<const ShakeProfile> _shakeProfile;
  float _shakeTimer = 0;
};

class GameplayCameraShaker : public CameraShaker {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;

private:
  ShakeProfileRef _winShake;
  ShakeProfileRef _loseShake;
};

} // namespace Quarn::Cameras
