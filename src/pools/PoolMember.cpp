/*
 * Brings a member back to its pool in one of two ways: the Hide timer calls HideEffect directly,
 * while Retire only lists the member in the pool's _retired queue for a later Spawn to collect.
 */
#include "pools/PoolMember.h"

#include "pools/Pool.h"

#include "engine/scene/GameObject.h"

namespace Quarn {

void PoolMember::HideAfter(Pool& pool, float delay) {
  if (_isHiding) StopRoutine(_hideRoutine);
  _hideRoutine = StartRoutine(Hide(Engine::Ref<Pool>(pool), delay));
}

void PoolMember::Retire() {
  if (_waiting || IsDestroyPending()) return;
  GetGameObject().SetActive(false);
  // Already listed with the pool, so no second entry is added.
  if (_retired) return;
  _retired = true;
  if (Pool* pool = _pool.Get()) pool->_retired.emplace_back(*this);
}

void PoolMember::OnEnable() { _retired = false; }

Engine::Routine PoolMember::Hide(Engine::Ref<Pool> pool, float delay) {
  _isHiding = true;
  co_await Engine::WaitSeconds{delay};
  // Cleared before HideEffect, which deactivates the object and so stops this routine.
  _isHiding = false;
  if (Pool* target = pool.Get()) target->HideEffect(*this);
}

} // namespace Quarn

namespace Quarn {

std::uint32_t PoolMember::GenerationOf(const Engine::GameObject& object) {
  const auto* member = object.GetComponent<PoolMember>();
  return member ? member->Generation() : 0;
}

bool PoolMember::SameLife(const Engine::GameObject* object, std::uint32_t generation) {
  return object && GenerationOf(*object) == generation;
}

} // namespace Quarn
