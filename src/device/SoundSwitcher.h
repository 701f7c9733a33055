#pragma once
// SoundSwitcher: the settings screen's sound on/off switch. The state lives in the preference
// store under "MasterVolume" (0 = sound on, -80 = muted) and drives the mixer parameter of the
// same name on the running game's audio engine; the cross is shown exactly while muted.
//
// The button: when created (Awake, so set `audioButton` before it, as a scene load does) the
// switcher adds SwitchSound to the click list of the UI button on `audioButton`, and takes it off
// again when destroyed. The action "SoundSwitcher.SwitchSound" stays for other event lists; a
// button that also named it would switch twice a click. `cross` is the object shown while muted.
// The preference store is the save database's (persistence/SaveStores.h): without an open one,
// the calls throw its std::runtime_error. Frame-loop thread only.

#include "device/ButtonClick.h"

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
  void OnDestroy() override;

  // The mixer of the running game's audio engine, or null without sound.
  static Engine::AudioMixer* audioMixer();

private:
  ButtonClick _click;
  static float Stored();
  void UpdateCross();
};

} // namespace Quarn::Common
