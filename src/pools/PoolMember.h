#pragma once
// PoolMember: marks a pooled object and runs its automatic return.
//
// A member belongs to one Pool and is either waiting in its queue (inactive, a child of the pool's
// object) or out in the scene (active). HideAfter(pool, delay) starts a timed routine (game time)
// that hands the member back to the pool; a second call replaces the first. Deactivating the
// member stops the routine, so a member returned early by another path is not returned again by
// its timer; the `_isHiding` flag may then stay set, which HideAfter tolerates.
//
// Retire() is the end of a member that its own behaviour is done with but that nothing returns
// (a projectile that deactivates itself when spent): its object is deactivated and stays where it
// is, and its pool, once no member waits, takes it back and hands it out again instead of making
// a new one. A retired member that is activated again by other code is no longer retired.
// Frame-loop only.

#include "core/SmartScript.h"

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <cstdint>

namespace Quarn {

class Pool;

class PoolMember : public Core::SmartScript {
public:
  void HideAfter(Pool& pool, float delay);
  void Retire();

  bool IsHiding() const { return _isHiding; }
  // Waiting in its pool's queue (not handed out).
  bool IsWaiting() const { return _waiting; }
  // Retired and not yet taken back by its pool.
  bool IsRetired() const { return _retired; }
  // The pool that made this member, or null once that pool is gone.
  Pool* OwnerPool() const { return _pool.Get(); }
  // The member's life: 0 before its first handout, then one more per Spawn.
  std::uint32_t Generation() const { return _generation; }

  // The generation of the pooled object `object` (0 for an object that is not pooled).
  static std::uint32_t GenerationOf(const Engine::GameObject& object);
  // True while `object` is alive and still in the life `generation` (from GenerationOf); an object
  // that is not pooled has only one life, so it is false only once the object is destroyed.
  static bool SameLife(const Engine::GameObject* object, std::uint32_t generation);

private:
  friend class Pool;
  void OnEnable() override;
  Engine::Routine Hide(Engine::Ref<Pool> pool, float delay);

  Engine::RoutineHandle _hideRoutine;
  bool _isHiding = false;
  bool _waiting = false;
  bool _retired = false;
  std::uint32_t _generation = 0;
  Engine::Ref<Pool> _pool;
};

} // namespace Quarn
