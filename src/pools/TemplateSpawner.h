#pragma once
// TemplateSpawner: Spawn() makes a copy of one of `_templates` (drawn at random, see
// SpawnerCopies.h) at the spawner's position with no rotation, as its child, and returns it.
// In data `_templates` needs at least one template path: an empty or missing list fails the
// file's load at that field. A list emptied from code makes Spawn throw the random pick's
// std::invalid_argument. Frame-loop thread only.

#include "pools/ISpawner.h"

#include "core/SmartScript.h"

#include "engine/scene/AssetRef.h"
#include "engine/scene/Instantiate.h"

#include <vector>

namespace Quarn::Gameplay {

class TemplateSpawner : public Core::SmartScript, public ISpawner {
public:
  Engine::GameObject* Spawn() override;

  const std::vector<Engine::AssetRef<Engine::ObjectTemplate>>& Templates() const { return _templates; }
  void SetTemplates(std::vector<Engine::AssetRef<Engine::ObjectTemplate>> templates) {
    _templates = std::move(templates);
  }

  void VisitFields(Engine::FieldVisitor& v) override;

private:
  std::vector<Engine::AssetRef<Engine::ObjectTemplate>> _templates;
};

} // namespace Quarn::Gameplay
