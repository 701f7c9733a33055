/*
 * Turns the joystick's direction into movement, facing, animation and zoom, and a key press into
 * particles, sound and vibration. Start puts animation and zoom into the idle state that
 * `_running` begins with; afterwards SetRunning touches them when that state changes. Update moves
 * and turns first, then settles the running state, handles the burst and reports last, so the
 * summary holds this frame's values.
 */
#include "demos/SandboxPlayer.h"

#include "cameras/CameraTools.h"
#include "cameras/CamerasHasher.h"
#include "core/CommonGameplayFacade.h"
#include "device/AudioManager.h"
#include "device/QHaptic.h"

#include "engine/animation/Animator.h"
#include "engine/haptics/HapticRecorder.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/JoystickControl.h"
#include "engine/input/Key.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {
// Looked up anew on each call; null without a camera hasher, so callers test the result.
Quarn::Cameras::CameraTools* Zoom() {
  auto* hasher = Quarn::Core::CommonGameplayFacade::_camerasHasher();
  return hasher ? hasher->GetCameraTools() : nullptr;
}
} // namespace

void SandboxPlayer::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_speed", _speed);
  v.Field("_turnSpeed", _turnSpeed);
  v.Field("_idle", _idle);
  v.Field("_run", _run);
  v.Field("_fade", _fade);
  v.Field("_idleZoom", _idleZoom);
  v.Field("_runZoom", _runZoom);
  v.Field("_burst", _burst);
  v.Field("_burstCount", _burstCount);
  v.Field("_burstSound", _burstSound);
  v.Field("_burstVolume", _burstVolume);
  v.Field("_burstKey", _burstKey);
  v.Field("_hapticDuration", _hapticDuration);
  v.Field("_hapticAmplitude", _hapticAmplitude);
}

void SandboxPlayer::Start() {
  if (auto* animator = GetComponent<Engine::Animator>(); animator && _idle) animator->Play(_idle);
  if (auto* zoom = Zoom()) zoom->SetRelativeZoom(_idleZoom);
  Report();
}

void SandboxPlayer::Update() {
  const float dt = Engine::Time::DeltaTime();
  const Engine::JoystickControl* joystick = GetScene().FindFirst<Engine::JoystickControl>();
  const glm::vec2 stick = joystick ? joystick->Direction() : glm::vec2(0.0f);
  const float amount = std::min(glm::length(stick), 1.0f);
  if (amount > 0.0f) {
    // Up the screen runs away from the camera (+Z), right runs to +X.
    const glm::vec3 direction(stick.x, 0.0f, stick.y);
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + direction * (_speed * dt));
    const float wanted = glm::degrees(std::atan2(direction.x, direction.z));
    // The remainder picks the shorter way round: from yaw 350 to a wanted 10 the difference is
    // -340, which becomes a turn of +20.
    float turn = std::remainder(wanted - _yaw, 360.0f);
    const float step = _turnSpeed * dt;
    // Limits the turn to this frame's share: 720 degrees per second at 1/60 s allows 12 degrees
    // either way.
    turn = std::max(-step, std::min(step, turn));
    _yaw += turn;
    transform.SetRotation(glm::angleAxis(glm::radians(_yaw), glm::vec3(0, 1, 0)));
  }
  // At rest the block above is skipped, so the figure keeps its last facing.
  SetRunning(amount > 0.0f);

  const Engine::Input* input = Engine::InputSystem::CurrentInput();
  if (input && input->KeyPressed(_burstKey)) Burst();
  Report();
}

void SandboxPlayer::SetRunning(bool running) {
  // Without this return a new cross-fade would be requested on every frame the stick is held.
  if (running == _running) return;
  _running = running;
  if (auto* animator = GetComponent<Engine::Animator>()) {
    const auto& clip = running ? _run : _idle;
    if (clip) animator->CrossFade(clip, _fade);
  }
  if (auto* zoom = Zoom()) zoom->SetRelativeZoom(running ? _runZoom : _idleZoom);
}

void SandboxPlayer::Burst() {
  // Counted before the effects, so a press counts even when particles or sound are not set up.
  ++_bursts;
  if (Engine::ParticleSystem* burst = _burst.Get()) burst->Emitter().Emit(_burstCount);
  if (auto* audio = Quarn::Core::CommonGameplayFacade::_audioManager(); audio && _burstSound)
    audio->PlayOneShot(_burstSound.Shared(), _burstVolume);
  Quarn::Common::QHaptic::Haptic(_hapticDuration, _hapticAmplitude);
}

void SandboxPlayer::Report() const {
  const glm::vec3 position = GetTransform().Position();
  // Rounded to three decimals: 1.23456 is reported as 1.235.
  Engine::RunReport::Set("playerX", std::round(position.x * 1000.0) / 1000.0);
  Engine::RunReport::Set("playerZ", std::round(position.z * 1000.0) / 1000.0);
  Engine::RunReport::Set("bursts", static_cast<double>(_bursts));
  if (auto* hasher = Quarn::Core::CommonGameplayFacade::_camerasHasher())
    if (const auto* framing = hasher->ActiveCameraFraming())
      Engine::RunReport::Set("cameraDistance", std::round(framing->cameraDistance * 1000.0) / 1000.0);
  // Without a recorder the key is left unwritten, not set to 0.
  if (const auto* recorder = Engine::HapticsSystem::CurrentRecorder())
    Engine::RunReport::Set("hapticPulses", static_cast<double>(recorder->Pulses().size()));
}
