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

float SoundSwitcher::Stored() { return SaveStores::Check(SaveStores::Preferences().GetFloat(MasterVolume, 0.0f)); }

void SoundSwitcher::Awake() { UpdateCross(); }

void SoundSwitcher::Start() {
  if (Engine::AudioMixer* mixer = audioMixer()) mixer->SetFloat(MasterVolume, Stored());
}

void SoundSwitcher::SwitchSound() {
  SaveStores::Check(SaveStores::Preferences().SetFloat(MasterVolume, Stored() == 0.0f ? Mute : 0.0f));
  if (Engine::AudioMixer* mixer = audioMixer()) mixer->SetFloat(MasterVolume, Stored());
  UpdateCross();
}

void SoundSwitcher::UpdateCross() {
  if (Engine::GameObject* image = cross.Get()) image->SetActive(Stored() == Mute);
}

} // namespace Quarn::Common
