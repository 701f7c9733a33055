#pragma once
// SandboxPlayer: the figure of the sandbox scene. The scene's joystick (mouse drag, touch, WASD
// and arrows, a gamepad's left stick, or scripted input) moves it over the ground at `_speed`,
// turned to face where it runs; its Animator plays `_run` while it moves and `_idle` while it
// stands, and the camera tools' zoom eases between `_idleZoom` and `_runZoom`. The burst key
// (`_burstKey`, Space by default) fires the `_burst` particle effect, plays `_burstSound` through
// the scene's AudioManager and vibrates (`_hapticDuration` ms at `_hapticAmplitude`, rate-limited by
// QHaptic).
// Reports into the run summary: "playerX", "playerZ", "bursts", "cameraDistance", "hapticPulses".

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"

#include <string>

class SandboxPlayer : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  bool IsRunning() const { return _running; }
  int Bursts() const { return _bursts; }

private:
  void Burst();
  void SetRunning(bool running);
  void Report() const;

  float _speed = 3;
  float _turnSpeed = 720; // degrees per second
  Engine::AssetRef<Engine::AnimationClip> _idle;
  Engine::AssetRef<Engine::AnimationClip> _run;
  float _fade = 0.15f;
  float _idleZoom = 10;
  float _runZoom = 12.5f;
  Engine::Ref<Engine::ParticleSystem> _burst;
  int _burstCount = 60;
  Engine::AssetRef<Engine::AudioClip> _burstSound;
  float _burstVolume = 0.8f;
  std::string _burstKey = "Space";
  int _hapticDuration = 50;   // milliseconds
  int _hapticAmplitude = 255; // 1..255

  bool _running = false;
  int _bursts = 0;
  float _yaw = 0;
};
