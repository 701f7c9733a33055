#pragma once
// Registers the audio module with the engine's registries: the AudioSource and AudioListener
// component classes and the loader of AudioClip assets ("sounds/shot.wav"). Idempotent; the
// AudioSystem calls it when made, so a game that adds the system need not.

namespace Engine {

void RegisterAudioTypes();

} // namespace Engine
