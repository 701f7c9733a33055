#pragma once
// CloneSpawner: copies its own children. On its first frame (or at the first Spawn, when that
// comes earlier) every child object, in child order, joins `_templates`; a spawner without
// children throws std::runtime_error "No children in spawner!" (followed by the spawner's name),
// logged once by the engine when it is raised in Start. Spawn() makes a copy of one of
// `_templates` (drawn at random, see SpawnerCopies.h) at the spawner's position with no rotation,
// as its child, activated (the children may be kept inactive as hidden originals), and returns
// it. Copies made later are not added to `_templates`. Frame-loop thread only.

#include "pools/ISpawner.h"

#include "core/SmartScript.h"

#include "engine/scene/Ref.h"

#include <vector>

namespace Quarn::Gameplay {

class CloneSpawner : public Core::SmartScript, public ISpawner {
public:
  static constexpr const char* kNoChildren = "No children in spawner!";

  Engine::GameObject* Spawn() override;
  const std::vector<Engine::Ref<Engine::GameObject>>& Templates() const { return _templates; }

  void Start() override;

private:
  void CollectChildren();

  std::vector<Engine::Ref<Engine::GameObject>> _templates;
  bool _collected = false;
};

} // namespace Quarn::Gameplay
