/*
 * Registers the audio types on construction, and looks up the current runtime's sound system and
 * engine afresh on each call, so callers must handle null when there is none.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioTypes.h"

namespace Engine {

AudioSystem::AudioSystem(const AudioSettings& settings) : _engine(settings) { RegisterAudioTypes(); }

AudioSystem* AudioSystem::Current() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->FindSystem<AudioSystem>() : nullptr;
}

AudioEngine* AudioSystem::CurrentEngine() {
  AudioSystem* system = Current();
  return system ? &system->GetEngine() : nullptr;
}

AudioListener* AudioSystem::ActiveListener() const { return _listener.Get(); }

} // namespace Engine
