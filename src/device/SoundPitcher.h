#pragma once
// SoundPitcher: lets the pitch of a looping sound (a chainsaw, an engine) wander. Every
// `changeDelay` seconds of game time it draws a new target pitch from `pitchRange`; every frame
// the pitch closes the share clamp(frame time x `pitchSpeed`, 0, 1) of its gap to the target.
// Enabling fades the source's volume to `maxVolume` over 0.3 s, disabling fades it to 0.
// Takes the AudioSource on its own object when created. Frame-loop thread only.

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec2.hpp>

namespace Quarn::Common {

class SoundPitcher : public Engine::Component {
public:
  static constexpr float FadeDuration = 0.3f;

  glm::vec2 pitchRange{0.0f};
  float pitchSpeed = 0.5f;
  float maxVolume = 0.5f;
  float changeDelay = 0.5f;
  Engine::Ref<Engine::AudioSource> audioSource;
  float currentPitch = 1;
  float targetPitch = 0;
  double timerToChange = 0;

  // Draws a new target pitch now.
  void ChangeTargetPitch();

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void FadeTo(float volume);
  Engine::TweenHandle _fade;
};

} // namespace Quarn::Common
