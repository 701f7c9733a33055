#pragma once
// CommonGameplayFacade: the one static access point to scene services and settings.
//
// Each property returns one object and remembers it in a weak handle. Every access checks the
// handle: once its object is destroyed (a scene change) the next access looks again, so the new
// scene's service is found. How a property looks:
//   lazy lookup   FindLazy<T> (found, or created at run time when the scene lacks it)
//   scene search  the first active T of the loaded scene, or null (null is not remembered)
//   settings      SingletonData<T>::Instance(), not remembered here at all
// Services that store themselves (setters, added with their subsystems) overwrite the cache, so
// the newest one wins without a search.
//
// Each subsystem defines its own entries in its own source file, so that this header needs only
// declarations: _db() lives in persistence/GameProgressionDatabase.cpp, _routineResolver() in
// core/RoutineResolver.cpp. Frame-loop thread only.

#include "core/CoreSettings.h"
#include "core/GameStateMachine.h"
#include "core/GameplaySettings.h"
#include "core/HapticSettings.h"
#include "core/LazySugar.h"
#include "core/Unit.h"

#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

namespace Quarn::Databases {
class GameProgressionDatabase;
}
namespace Quarn::Cameras {
class CamerasHasher;
}
namespace Quarn {
class PoolHub;
}
namespace Quarn::Common {
class AudioManager;
}

namespace Quarn::Core {

class RoutineResolver;

// One remembered service of the facade.
template <typename T> class FacadeSlot {
public:
  template <typename Find> T* GetOr(Find find) {
    if (T* cached = Live()) return cached;
    _ref = Engine::Ref<T>(find());
    return _ref.Get();
  }
  void Set(T* service) { _ref = Engine::Ref<T>(service); }
  T* Live() const {
    T* cached = _ref.Get();
    return cached && !cached->IsDestroyPending() ? cached : nullptr;
  }

private:
  Engine::Ref<T> _ref;
};

// The first active component of class T in the loaded scene, or null.
template <typename T> T* SceneSearch() {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  return runtime ? runtime->ActiveScene().FindFirst<T>() : nullptr;
}

class CommonGameplayFacade {
public:
  static GameStateMachine* _stateMachine();
  static Databases::GameProgressionDatabase* _db();
  static Player* _player();
  static RoutineResolver* _routineResolver();      // core/RoutineResolver.cpp
  static Cameras::CamerasHasher* _camerasHasher(); // cameras/CamerasHasher.cpp
  static Common::AudioManager* _audioManager();    // device/AudioManager.cpp
  static void Set_audioManager(Common::AudioManager* manager);
  // Stored by the hub when created; otherwise scene search. Defined in pools/PoolHub.cpp.
  static PoolHub* _poolHub();

  static GameplaySettings* _gameData() { return GameplaySettings::Instance(); }
  static CoreSettings* _coreData() { return CoreSettings::Instance(); }
  static HapticSettings* _hapticData() { return HapticSettings::Instance(); }
};

} // namespace Quarn::Core
