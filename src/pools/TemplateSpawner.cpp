/*
 * Loads and checks the template list, then leaves each spawn to the shared random-copy helper,
 * passing it the list, the spawner, the field's name and a way to turn a reference into a
 * template.
 */
#include "pools/TemplateSpawner.h"

#include "pools/SpawnerCopies.h"

#include "engine/scene/FieldVisitor.h"

#include <algorithm>

namespace Quarn::Gameplay {

void TemplateSpawner::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_templates", _templates);
  // any_of is false for an empty list, so the condition below tests emptiness separately.
  const bool anyUnset = std::any_of(_templates.begin(), _templates.end(), [](const auto& t) { return !t.IsSet(); });
  if (_templates.empty() || anyUnset) v.Reject("_templates", "a list of one or more object templates");
}

Engine::GameObject* TemplateSpawner::Spawn() {
  return SpawnerCopies::CopyRandomAsChild(_templates, *this, "_templates",
                                          [](const Engine::AssetRef<Engine::ObjectTemplate>& t) { return t.Get(); });
}

} // namespace Quarn::Gameplay
