/*
 * Small components that each drive another component on their own object: a tween for the
 * vignette, a particle emitter for the wind, a camera for the depth texture. Each looks its
 * partner up in Start and does nothing with it when it is absent.
 */
#include "cameras/ScreenEffects.h"

#include "animations/QAnimation.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Quarn::Cameras {

void Vignette::VisitFields(Engine::FieldVisitor&) {}

void Vignette::Start() { Animation(); }

Animations::QAnimation* Vignette::Animation() {
  // A failed lookup is not remembered: it is repeated on each call until an animation is found.
  if (!_animation.Get()) _animation = Engine::Ref<Animations::QAnimation>(GetComponent<Animations::QAnimation>());
  return _animation.Get();
}

void Vignette::Play(float d) {
  // An event may fire before the first frame: take the animation then.
  Animations::QAnimation* animation = Animation();
  if (!animation) return;
  // Resetting first means a flash still in progress starts over with the new duration.
  animation->KillTo0();
  animation->SetDuration(d);
  animation->Restart();
}

void SpeedWindEffect::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_defaultRateOverTime", _defaultRateOverTime);
  // NaN fails this test too, as do negative rates.
  if (!(_defaultRateOverTime >= 0)) v.Reject("_defaultRateOverTime", "particles per second, 0 or more");
}

void SpeedWindEffect::Start() {
  _particleSystem = Engine::Ref<Engine::ParticleSystem>(GetComponent<Engine::ParticleSystem>());
  if (Engine::ParticleSystem* system = _particleSystem.Get())
    system->Emitter().Settings().emissionRate = _defaultRateOverTime;
}

void SpeedWindEffect::OnGameFinish() { Engine::Destroy(GetGameObject()); }

void DepthTexture::VisitFields(Engine::FieldVisitor&) {}

void DepthTexture::Start() {
  cam = Engine::Ref<Engine::Camera>(GetComponent<Engine::Camera>());
  if (Engine::Camera* camera = cam.Get()) camera->depthTexture = true;
}

} // namespace Quarn::Cameras
