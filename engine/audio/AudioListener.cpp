/*
 * Claims the sound system's single listener slot on enable, then hands the object's position and
 * axes to the engine each late update while it still holds that slot.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Transform.h"

namespace Engine {

void AudioListener::OnEnable() {
  if (AudioSystem* system = AudioSystem::Current()) {
    system->_listener = Ref<AudioListener>(this);
    Apply();
  }
}

void AudioListener::OnDisable() {
  // Only the holder clears the slot, so disabling an earlier listener does not evict the one that
  // replaced it.
  if (AudioSystem* system = AudioSystem::Current(); system && system->_listener.Get() == this)
    system->_listener.Reset();
}

void AudioListener::LateUpdate() {
  if (AudioSystem* system = AudioSystem::Current(); system && system->_listener.Get() == this) Apply();
}

void AudioListener::Apply() {
  if (AudioEngine* engine = AudioSystem::CurrentEngine()) {
    const Transform& transform = GetTransform();
    engine->SetListener(transform.Position(), transform.Forward(), transform.Up());
  }
}

} // namespace Engine
