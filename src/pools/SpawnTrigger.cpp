/*
 * Turns direct calls and physics entries into a Spawn() on the spawner beside it. `_inside`
 * records the entry-layer colliders in the trigger, and an entry fires when that list was empty
 * before it.
 */
#include "pools/SpawnTrigger.h"

#include "pools/ISpawner.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"

#include <algorithm>

namespace Quarn::Gameplay {

void SpawnTrigger::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_enterLayers", _enterLayers);
}

ISpawner* SpawnTrigger::Spawner() {
  if (auto* found = dynamic_cast<ISpawner*>(_spawner.Get())) return found;
  auto* spawner = GetComponent<ISpawner>();
  // ISpawner is not itself a component, so the reference is kept to its Component side, and
  // Spawner() casts back on the next call.
  if (spawner) _spawner = Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(spawner));
  return spawner;
}

Engine::GameObject* SpawnTrigger::Trigger() {
  ISpawner* spawner = Spawner();
  if (!spawner) {
    Engine::Log::Error(ClassName() + " '" + Name() +
                       "': no spawner on the object (a TemplateSpawner, CloneSpawner or ObjectPool beside it)");
    return nullptr;
  }
  return spawner->Spawn();
}

void SpawnTrigger::ForgetGone() {
  std::erase_if(_inside, [](const Engine::Ref<Engine::Collider>& ref) {
    const Engine::Collider* collider = ref.Get();
    return !collider || !collider->IsActiveAndEnabled();
  });
}

int SpawnTrigger::InsideCount() {
  ForgetGone();
  return static_cast<int>(_inside.size());
}

void SpawnTrigger::OnTriggerEnter(Engine::Collider& other) {
  if (!_enterLayers.Contains(other.GetGameObject().Layer())) return;
  // Pruned before the test for emptiness. If A is deactivated inside without an exit and B leaves,
  // C still finds the list empty and fires.
  ForgetGone();
  const bool first = _inside.empty();
  if (std::none_of(_inside.begin(), _inside.end(), [&](const auto& ref) { return ref.Get() == &other; }))
    _inside.emplace_back(other);
  // Fired after the collider is recorded, so the list is right even if the spawner throws.
  if (first) Trigger();
}

void SpawnTrigger::OnTriggerExit(Engine::Collider& other) {
  std::erase_if(_inside, [&](const Engine::Ref<Engine::Collider>& ref) { return ref.Get() == &other; });
}

} // namespace Quarn::Gameplay
