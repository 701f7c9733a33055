#pragma once
// The Runtime's sound: owns the AudioEngine, frees the slots of finished sounds every frame and
// knows the active AudioListener. Add one to the Runtime before the scene that uses sound loads:
//   runtime.AddSystem<Engine::AudioSystem>(Engine::AudioSettings{Engine::AudioOutput::Null});
// Headless runs use Null or None; the game plays the same with any output.

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

namespace Engine {

class AudioListener;

class AudioSystem : public System {
public:
  explicit AudioSystem(const AudioSettings& settings = {});

  AudioEngine& GetEngine() { return _engine; }

  // The system of the current Runtime, or null (no Runtime, or no sound system added).
  static AudioSystem* Current();
  // Its engine, or null.
  static AudioEngine* CurrentEngine();

  // The listener whose transform the engine hears from (the last one enabled); absent when none.
  AudioListener* ActiveListener() const;

  void Update(Scene&) override { _engine.Update(); }

private:
  friend class AudioListener;
  AudioEngine _engine;
  Ref<AudioListener> _listener;
};

} // namespace Engine
