/*
 * Checks the listed class names while the fields are visited, then on the first frame searches the
 * scene for them in list order and hides the object when none turns up.
 */
#include "ui/ShowWhenSceneHas.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace Quarn::UI {

void ShowWhenSceneHas::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_anyOf", _anyOf);
  // Stops at the first unknown name, so several wrong names give one rejection.
  for (const std::string& name : _anyOf)
    if (!Engine::ComponentRegistry::Has(name)) {
      v.Reject("_anyOf", "names of component classes (\"Room\", \"EnemySpawn\"), not \"" + name + "\"");
      break;
    }
}

bool ShowWhenSceneHas::SceneHasAny(const Engine::Scene& scene, const std::vector<std::string>& classNames) {
  for (const std::string& name : classNames)
    if (Engine::ComponentRegistry::FindFirst(scene, name)) return true;
  return false;
}

void ShowWhenSceneHas::Start() {
  // SceneHasAny is false for an empty list, so without this return the object would be hidden.
  if (_anyOf.empty()) return;
  if (!SceneHasAny(GetScene(), _anyOf)) GetGameObject().SetActive(false);
}

} // namespace Quarn::UI
