#pragma once
// SingletonData<T>: base of a settings record of which exactly one exists, loaded by the engine's
// resource store from data/settings/<T::kDataName>.json on first access and shared for the whole
// run (until the Runtime ends). No file: Instance() is null, with no message. A bad file is logged
// once by the store and also gives null (the app loads every settings record before its first
// scene and stops on a bad one: game/GameSettings.h). Frame-loop thread only; needs a running
// Engine::Runtime.

#include "engine/data/ResourceStore.h"

namespace Quarn::Core {

template <typename T> class SingletonData {
public:
  // Where the settings files live, relative to the data folder's parent.
  static constexpr const char* PathToResourcesFolder = "data/settings";

  static T* Instance() { return Engine::SingletonData<T>::Instance(); }
};

} // namespace Quarn::Core
