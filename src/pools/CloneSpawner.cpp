/*
 * Spawns copies of the children its object had when they were first collected. Start and Spawn
 * both go through CollectChildren, which does its work once.
 */
#include "pools/CloneSpawner.h"

#include "pools/SpawnerCopies.h"

#include <stdexcept>

namespace Quarn::Gameplay {

void CloneSpawner::Start() { CollectChildren(); }

void CloneSpawner::CollectChildren() {
  if (_collected) return;
  for (Engine::Transform* child : GetTransform().Children())
    if (!child->GetGameObject().IsDestroyPending()) _templates.emplace_back(child->GetGameObject());
  if (_templates.empty()) throw std::runtime_error(std::string(kNoChildren) + " (CloneSpawner on '" + Name() + "')");
  // Set after the empty check, so a call that threw is tried again next time.
  _collected = true;
}

Engine::GameObject* CloneSpawner::Spawn() {
  // Must precede the copy, which becomes a child itself and would otherwise be collected.
  CollectChildren();
  Engine::GameObject* copy = SpawnerCopies::CopyRandomAsChild(
      _templates, *this, "_templates", [](const Engine::Ref<Engine::GameObject>& t) { return t.Get(); });
  if (copy) copy->SetActive(true);
  return copy;
}

} // namespace Quarn::Gameplay
