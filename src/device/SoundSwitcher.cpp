/*
 * Toggles the stored master volume and keeps the mixer and the cross in step with it. Nothing is
 * cached: Stored reads the preference each time, so SwitchSound has to write the new value before
 * it refreshes the other two.
 */
#include "device/SoundSwitcher.h"

#include "persistence/SaveStores.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn::Common {

using Databases::SaveStores;

void SoundSwitcher::VisitFields(Engine::FieldVisitor& v) {
  v.Field("audioButton", audioButton);
  v.Field("cross", cross);
}

Engine::AudioMixer* SoundSwitcher::audioMixer() {
  Engine::AudioEngine* engine = Engine::AudioSystem::CurrentEngine();
  return engine ? &engine->Mixer() : nullptr;
}

float SoundSwitcher::Stored() {
  // A read that yields no value counts as 0, which is sound on.
  return SaveStores::Report(SaveStores::Preferences().GetFloatOrReset(MasterVolume, 0.0f)).value_or(0.0f);
}

void SoundSwitcher::Awake() {
  _click.Add(audioButton.Get(), *this, "audioButton", &SoundSwitcher::SwitchSound);
  UpdateCross();
}

void SoundSwitcher::OnDestroy() { _click.Remove(); }

void SoundSwitcher::Start() {
  if (Engine::AudioMixer* mixer = audioMixer()) mixer->SetFloat(MasterVolume, Stored());
}

void SoundSwitcher::SwitchSound() {
  // Only exactly 0 leads to mute: -80 goes back to 0, and so would a stray -20.
  SaveStores::Report(SaveStores::Preferences().SetFloat(MasterVolume, Stored() == 0.0f ? Mute : 0.0f));
  if (Engine::AudioMixer* mixer = audioMixer()) mixer->SetFloat(MasterVolume, Stored());
  UpdateCross();
}

void SoundSwitcher::UpdateCross() {
  if (Engine::GameObject* image = cross.Get()) image->SetActive(Stored() == Mute);
}

} // namespace Quarn::Common
