#pragma once
// SoundSwitcher: the settings screen's sound on/off switch. The state lives in the preference
// store under "MasterVolume" (0 = sound on, -80 = muted) and drives the mixer parameter of the
// same name on the running game's audio engine; the cross is shown exactly while muted.
//
// The button: a click on it calls SwitchSound through the action "SoundSwitcher.SwitchSound",
// which the button's event list names (the UI kit's buttons bind it there). `audioButton` is kept
// for that binding; `cross` is the object shown while muted.
// The preference store is the save database's (persistence/SaveStores.h): without an open one,
// the calls throw its std::runtime_error. Frame-loop thread only.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class AudioMixer;
}

namespace Quarn::Common {

class SoundSwitcher : public Engine::Component {
public:
  static constexpr const char* MasterVolume = "MasterVolume";
  static constexpr float Mute = -80.0f;

  Engine::Ref<Engine::GameObject> audioButton;
  Engine::Ref<Engine::GameObject> cross;

  void SwitchSound();

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

  // The mixer of the running game's audio engine, or null without sound.
  static Engine::AudioMixer* audioMixer();

private:
  static float Stored();
  void UpdateCross();
};

} // namespace Quarn::Common
