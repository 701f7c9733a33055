/*
 * Lays out template copies in a straight row as children of the placer and returns those that were
 * made.
 */
#include "pools/TemplatePlacer.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace Quarn::Gameplay {

void TemplatePlacer::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_templates", _templates);
  v.Field("_offset", _offset);
}

std::vector<Engine::GameObject*> TemplatePlacer::Place() {
  std::vector<Engine::GameObject*> placed;
  Engine::Transform& at = GetTransform();
  for (std::size_t i = 0; i < _templates.size(); ++i) {
    const Engine::ObjectTemplate* source = _templates[i].Get();
    if (!source) {
      Engine::Log::Error("TemplatePlacer '" + Name() + "': _templates[" + std::to_string(i) + "] ('" +
                         _templates[i].Path() + "') is not loaded");
      continue;
    }
    // The step follows the list index, so a skipped entry leaves a gap: from x = 10 with an offset
    // of 2, entries 0 and 2 land at 10 and 14. The offset is not turned by the placer's rotation.
    const glm::vec3 position = at.Position() + static_cast<float>(i) * _offset;
    if (Engine::GameObject* copy = Engine::Instantiate(*source, position, at.Rotation(), &at)) placed.push_back(copy);
  }
  return placed;
}

} // namespace Quarn::Gameplay
