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
// The facade is open: each module declares and defines its own entries next to the service they
// return, so core names nothing above it. Core's entries are here; the others are declared in
//   persistence/GameProgressionDatabase.h  _db()
//   persistence/SceneLoader.h              _sceneLoader()
//   persistence/Level.h                    _level()
//   pools/PoolHub.h                        _poolHub()
//   device/AudioManager.h                  _audioManager(), Set_audioManager()
//   cameras/CamerasHasher.h                _camerasHasher()
//   ui/FlyingUISpawner.h                   _flyingSpawner()
//   ammo/Storage.h                         _storage()
//   levels/EnemySpawn.h                    _enemySpawn()
//   levels/RoomBar.h                       _roomBar()
//   progression/GameProgress.h             _gameProgress(), _levelSO()
//   progression/UpgradesHandle.h           _upgradesHandle()
// A new entry goes the same way: in the module of its service, inside
// `namespace Quarn::Core::CommonGameplayFacade`, with a FacadeSlot in that module's source file.
// Callers spell every entry alike: Core::CommonGameplayFacade::_db(). Frame-loop thread only.

#include "core/CoreSettings.h"
#include "core/GameStateMachine.h"
#include "core/GameplaySettings.h"
#include "core/HapticSettings.h"
#include "core/LazySugar.h"
#include "core/Unit.h"

#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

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

namespace CommonGameplayFacade {

GameStateMachine* _stateMachine();
Player* _player();
RoutineResolver* _routineResolver(); // core/RoutineResolver.cpp

inline GameplaySettings* _gameData() { return GameplaySettings::Instance(); }
inline CoreSettings* _coreData() { return CoreSettings::Instance(); }
inline HapticSettings* _hapticData() { return HapticSettings::Instance(); }

} // namespace CommonGameplayFacade

} // namespace Quarn::Core
