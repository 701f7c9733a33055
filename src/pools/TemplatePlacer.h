#pragma once
// TemplatePlacer: a layout tool's data: `_templates` (object templates) and `_offset` (the step
// between two placed copies, in world units). Place() lays out one copy of each template, in list
// order, the i-th at the placer's position + i x `_offset` with the placer's rotation, as children
// of the placer, and returns them (an entry that is not loaded is skipped with an error naming the
// placer). Nothing runs by itself: a level tool or script calls Place(). Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/scene/AssetRef.h"
#include "engine/scene/Instantiate.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Quarn::Gameplay {

class TemplatePlacer : public Core::SmartScript {
public:
  const std::vector<Engine::AssetRef<Engine::ObjectTemplate>>& Templates() const { return _templates; }
  glm::vec3 Offset() const { return _offset; }

  std::vector<Engine::GameObject*> Place();

  void VisitFields(Engine::FieldVisitor& v) override;

private:
  std::vector<Engine::AssetRef<Engine::ObjectTemplate>> _templates;
  glm::vec3 _offset{0.0f};
};

} // namespace Quarn::Gameplay
