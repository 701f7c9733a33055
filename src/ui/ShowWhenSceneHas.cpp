#include "ui/ShowWhenSceneHas.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Quarn::UI {

namespace {

bool HoldsAny(const Engine::GameObject& object, const std::vector<std::string>& classNames) {
  if (!object.ActiveInHierarchy()) return false;
  for (const auto& component : object.Components()) {
    if (component->IsDestroyPending()) continue;
    for (const std::string& name : classNames)
      if (Engine::ComponentRegistry::IsA(*component, name)) return true;
  }
  for (const Engine::Transform* child : object.GetTransform().Children())
    if (HoldsAny(child->GetGameObject(), classNames)) return true;
  return false;
}

} // namespace

void ShowWhenSceneHas::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_anyOf", _anyOf);
  for (const std::string& name : _anyOf)
    if (!Engine::ComponentRegistry::Has(name)) {
      v.Reject("_anyOf", "names of component classes (\"Room\", \"EnemySpawn\"), not \"" + name + "\"");
      break;
    }
}

bool ShowWhenSceneHas::SceneHasAny(const Engine::Scene& scene, const std::vector<std::string>& classNames) {
  for (const Engine::Transform* root : scene.Roots())
    if (HoldsAny(root->GetGameObject(), classNames)) return true;
  return false;
}

void ShowWhenSceneHas::Start() {
  if (_anyOf.empty()) return;
  if (!SceneHasAny(GetScene(), _anyOf)) GetGameObject().SetActive(false);
}

} // namespace Quarn::UI
