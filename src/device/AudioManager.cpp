/*
 * Plays one-shot sounds through a single source and keeps the facade's slot that lets other code
 * reach the manager.
 */
#include "device/AudioManager.h"

#include "core/CommonGameplayFacade.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn::Common {

void AudioManager::VisitFields(Engine::FieldVisitor& v) { v.Field("audioSource", audioSource); }

void AudioManager::Awake() {
  // A source set in data wins; the own object is searched only when that reference is empty.
  if (!audioSource) audioSource = Engine::Ref<Engine::AudioSource>(Get<Engine::AudioSource>());
  Core::CommonGameplayFacade::Set_audioManager(this);
}

void AudioManager::PlayOneShot(const Engine::AudioClipPtr& audioClip, float volume) {
  if (Engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(audioClip, volume);
}

} // namespace Quarn::Common

namespace Quarn::Core {

namespace {
FacadeSlot<Common::AudioManager> audioManager;
} // namespace

Common::AudioManager* CommonGameplayFacade::_audioManager() {
  // The search is a fallback for callers that ask before a manager's Awake has filled the slot.
  return audioManager.GetOr([] { return SceneSearch<Common::AudioManager>(); });
}

void CommonGameplayFacade::Set_audioManager(Common::AudioManager* manager) { audioManager.Set(manager); }

} // namespace Quarn::Core
