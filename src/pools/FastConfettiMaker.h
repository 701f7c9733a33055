#pragma once
// FastConfettiMaker: a stream of pooled effects. From its first frame, while it is active and
// enabled, it takes an object of the `vfx` pool type from the scene's pool hub (made when the
// scene has none) at the maker's position plus an offset whose coordinates are each uniform in
// [-`_spawnRange`, `_spawnRange`], then waits `_spawnDelay` seconds of game time and goes again.
// Disabling the component or deactivating its object ends the stream; enabling it again (after
// its first frame) starts a new one at once. The effects go back to their pool as the pool type
// says (its lifetime). In data `vfx` is required, `_spawnDelay` (0: an effect every frame) and
// `_spawnRange` must be 0 or more: otherwise the file's load fails at that field. A pool type that cannot be loaded at
// run time logs one error naming the maker and ends the stream. Frame-loop thread only.

#include "core/PoolType.h"
#include "core/SmartScript.h"

#include "engine/scene/Routine.h"

namespace Quarn {
class PoolHub;
}

namespace Quarn::Gameplay {

class FastConfettiMaker : public Core::SmartScript {
public:
  void SetVfx(PoolTypeRef type) { vfx = std::move(type); }
  void SetSpawnDelay(float seconds) { _spawnDelay = seconds; }
  void SetSpawnRange(float range) { _spawnRange = range; }
  // Effects taken since the component was created.
  int SpawnedCount() const { return _spawned; }

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  Engine::Routine Stream();
  PoolHub* Hub();

  PoolTypeRef vfx;
  float _spawnDelay = 0;
  float _spawnRange = 0;
  Engine::RoutineHandle _stream;
  bool _started = false;
  int _spawned = 0;
};

} // namespace Quarn::Gameplay
