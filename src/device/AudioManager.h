#pragma once
// AudioManager: the scene's shared source for one-shot sounds (pick-ups, upgrades, some shots).
// It stores itself as CommonGameplayFacade::_audioManager() when created. Without a source (or
// without sound) plays do nothing. Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

namespace Quarn::Common {

class AudioManager : public Core::SmartScript {
public:
  // Taken from the own object when not set in data.
  Engine::Ref<Engine::AudioSource> audioSource;

  // Plays the clip once at `volume`, overlapping whatever the source already plays.
  void PlayOneShot(const Engine::AudioClipPtr& audioClip, float volume);

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
};

} // namespace Quarn::Common

namespace Quarn::Core::CommonGameplayFacade {
// Stored by the manager when created; otherwise the scene's first manager, or null.
Common::AudioManager* _audioManager();
void Set_audioManager(Common::AudioManager* manager);
} // namespace Quarn::Core::CommonGameplayFacade
