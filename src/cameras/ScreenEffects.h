#pragma once
// Small screen effects:
//   Vignette        a full-screen UI image flashed by the tween animation (QAnimation) on its own
//                   object, taken on its first frame. Play(d): KillTo0 (back to the start values),
//                   SetDuration(d), Restart. Scenes bind it to events ("Vignette.Play", seconds;
//                   an event of a template without a Vignette of its own flashes the scene's).
//   SpeedWindEffect a speed-wind particle effect that destroys its own object when the game
//                   finishes (won or lost). `_defaultRateOverTime` is the emission rate (particles
//                   per second) it gives the particle effect on its own object on its first frame.
//   DepthTexture    on its first frame, switches the camera on its own object to render a depth
//                   texture (soft particles then fade where they meet the ground).
// Frame-loop thread only.

#include "core/GameStateMachineUser.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Quarn::Animations {
class QAnimation;
}

namespace Quarn::Cameras {

class Vignette : public Engine::Component {
public:
  void Play(float d);

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;

private:
  Animations::QAnimation* Animation();
  Engine::Ref<Animations::QAnimation> _animation;
};

class SpeedWindEffect : public Core::GameStateMachineUser {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void OnGameFinish() override;

private:
  float _defaultRateOverTime = 10;
  Engine::Ref<Engine::ParticleSystem> _particleSystem;
};

class DepthTexture : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;

private:
  Engine::Ref<Engine::Camera> cam;
};

} // namespace Quarn::Cameras
