#pragma once
// Pool: the recycled copies of one PoolType's template.
//
// Init(type) (a hand-placed pool keeps its own `_poolType` when given none) prefills `size`
// copies: each is made at the pool object's position with no rotation, as its child, deactivated
// and queued. Spawn(position) takes the oldest waiting member (when none waits, it first takes
// back the members retired since (PoolMember::Retire), and otherwise makes one more: the pool
// grows by one, without bound), stops the tweens aimed at the member component, moves it to
// `position` (rotation, scale and parent stay), activates it and, when the type's lifetime is
// above 0, starts its automatic return. HideEffect(member) stops the tweens aimed at the member's
// transform, deactivates it, makes it the pool object's child again (keeping its world placement)
// and queues it at the back.
//
// Members are never destroyed by the pool. A member destroyed by other code drops out of the
// queue (Spawn skips it and makes another when needed). Returning a member that is already
// waiting changes nothing, so it can never be queued twice and handed out to two callers.
// A Ref held to a member (or to a component on its object) does not go absent when the member
// is returned: it reads the waiting member, and after the next Spawn the member's new life. Spawn
// stamps a new PoolMember::Generation() on each handout; a holder that must let go of a returned
// member keeps the generation with its Ref and compares it (PoolMember::SameLife).
// Frame-loop thread only (frame and physics callbacks).

#include "core/PoolType.h"
#include "core/SmartScript.h"

#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <deque>
#include <string>

namespace Quarn {

class PoolMember;

class Pool : public Core::SmartScript {
public:
  const PoolTypeRef& Type() const { return _poolType; }
  // A null type keeps the pool's own `_poolType`.
  void Init(const PoolTypeRef* type = nullptr);
  void Init(const PoolTypeRef& type) { Init(&type); }

  // The member's object, or null (and an error in the log) when the type has no usable template.
  Engine::GameObject* Spawn(const glm::vec3& position);
  void HideEffect(PoolMember& member);

  // Waiting members whose object is inactive.
  int WaitingInactiveCount() const;
  // The diagnostics line published as "Pool objects affected": "7 / 10" (waiting / size).
  std::string AffectedText() const;
  static constexpr const char* kWatchName = "Pool objects affected";

  void VisitFields(Engine::FieldVisitor& v) override;

private:
  friend class PoolMember;
  PoolMember* CreateMember();
  void Queue(PoolMember& member);
  // Returns the retired members still inactive to the queue; false when there was none.
  bool TakeBackRetired();

  PoolTypeRef _poolType;
  std::deque<Engine::Ref<PoolMember>> _instances;
  std::deque<Engine::Ref<PoolMember>> _retired;
};

} // namespace Quarn
