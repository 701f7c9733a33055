/*
 * Recycles members through two queues: _instances holds those ready to hand out, _retired those
 * switched off in place by PoolMember::Retire. Spawn draws on the first, refills it from the
 * second and creates a member only when both give nothing. CreateMember and HideEffect both end in
 * Queue, which sets the _waiting flag that Spawn clears.
 */
#include "pools/Pool.h"

#include "pools/PoolMember.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TweenManager.h"

#include <glm/gtc/quaternion.hpp>

namespace Quarn {

namespace {

void StopTweensOf(const void* target) {
  if (auto* tweens = Engine::TweenManager::Current()) tweens->Kill(target, false);
}

} // namespace

void Pool::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_poolType", _poolType);
}

void Pool::Init(const PoolTypeRef* type) {
  if (type) _poolType = *type;
  const PoolType* poolType = _poolType.Get();
  if (!poolType) {
    Engine::Log::Error("Pool '" + GetGameObject().Name() + "': no pool type to prefill from ('" + _poolType.Path() +
                       "')");
    return;
  }
  // The first failure ends the prefill, so a missing template logs one error instead of one per
  // copy.
  for (int i = 0; i < poolType->size; ++i)
    if (!CreateMember()) break;
}

PoolMember* Pool::CreateMember() {
  const PoolType* type = _poolType.Get();
  const Engine::ObjectTemplate* source = type ? type->objectTemplate.Get() : nullptr;
  if (!source) {
    Engine::Log::Error("Pool '" + GetGameObject().Name() + "': the pool type '" + _poolType.Path() +
                       "' has no template");
    return nullptr;
  }
  Engine::GameObject* copy =
      Engine::Instantiate(*source, GetTransform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &GetTransform());
  if (!copy) return nullptr;
  // A template without a member still pools: the copy gets one, so the queue can hold it.
  PoolMember* member = copy->GetComponent<PoolMember>();
  if (!member) member = &copy->AddComponent<PoolMember>();
  member->_pool = Engine::Ref<Pool>(*this);
  copy->SetActive(false);
  Queue(*member);
  return member;
}

void Pool::Queue(PoolMember& member) {
  member._waiting = true;
  _instances.emplace_back(member);
}

Engine::GameObject* Pool::Spawn(const glm::vec3& position) {
  PoolMember* member = nullptr;
  while (!member) {
    // The order of the tests matters: with an empty queue and two retired members still inactive,
    // both are queued and nothing is created.
    if (_instances.empty() && !TakeBackRetired() && !CreateMember()) return nullptr;
    Engine::Ref<PoolMember> next = _instances.front();
    _instances.pop_front();
    member = next.Get();
    if (member && member->IsDestroyPending()) member = nullptr;
  }
  // Cleared before activation, because HideEffect ignores a waiting member and would drop a return
  // requested by code that activation runs.
  member->_waiting = false;
  ++member->_generation;
  StopTweensOf(member);
  member->GetTransform().SetPosition(position);
  member->GetGameObject().SetActive(true);
  if (const PoolType* type = _poolType.Get(); type && type->lifetime > 0)
    member->HideAfter(*this, static_cast<float>(type->lifetime));
  return &member->GetGameObject();
}

bool Pool::TakeBackRetired() {
  bool any = false;
  while (!_retired.empty()) {
    PoolMember* member = _retired.front().Get();
    _retired.pop_front();
    // Reactivation clears _retired but leaves the entry here, so a member retired twice can have
    // two entries: the first takes it back and the second is skipped.
    if (!member || !member->_retired || member->GetGameObject().ActiveSelf()) continue;
    HideEffect(*member);
    any = true;
  }
  return any;
}

void Pool::HideEffect(PoolMember& member) {
  if (member._waiting || member.IsDestroyPending()) return;
  member._retired = false;
  StopTweensOf(&member.GetTransform());
  member.GetGameObject().SetActive(false);
  member.GetTransform().SetParent(&GetTransform(), true);
  // A member returned to a pool other than its maker belongs to this one from now on.
  member._pool = Engine::Ref<Pool>(*this);
  Queue(member);
}

int Pool::WaitingInactiveCount() const {
  int count = 0;
  for (const auto& ref : _instances)
    if (PoolMember* member = ref.Get(); member && !member->GetGameObject().ActiveSelf()) ++count;
  return count;
}

std::string Pool::AffectedText() const {
  const PoolType* type = _poolType.Get();
  // The first number can exceed the second: a pool of size 10 that grew to 12 gives "12 / 10" once
  // all are back.
  return std::to_string(WaitingInactiveCount()) + " / " + std::to_string(type ? type->size : 0);
}

} // namespace Quarn
