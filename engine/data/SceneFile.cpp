#include "engine/data/SceneFile.h"

#include "engine/data/JsonFields.h"
#include "engine/data/ResourceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <unordered_set>

namespace Engine {

using json = nlohmann::json;

namespace {

const std::unordered_set<std::string> kObjectKeys = {
    "name", "id", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "template"};

void ReadTransformAndFlags(GameObject& object, const json& entry, const std::string& path, ResourceStore& store,
                           RefTable& refs) {
  JsonReader reader(entry, path, &store, &refs);
  std::string name = object.Name();
  reader.Field("name", name);
  object.SetName(name);
  std::string tag = object.Tag();
  reader.Field("tag", tag);
  object.SetTag(tag);
  if (auto layer = entry.find("layer"); layer != entry.end()) {
    int index = -1;
    if (layer->is_number_integer())
      index = WholeNumber(*layer).value_or(-1);
    else if (layer->is_string())
      index = Layers::IndexOf(layer->get<std::string>());
    if (index < 0 || index > 31)
      throw DataError(path + "/layer", "expected a layer (0..31 or a layer name), found " + DescribeJson(*layer));
    object.SetLayer(index);
  }
  Transform& transform = object.GetTransform();
  glm::vec3 position = transform.LocalPosition();
  glm::quat rotation = transform.LocalRotation();
  glm::vec3 scale = transform.LocalScale();
  reader.Field("position", position);
  reader.Field("rotation", rotation);
  reader.Field("scale", scale);
  transform.SetLocalPosition(position);
  transform.SetLocalRotation(rotation);
  transform.SetLocalScale(scale);
  bool active = object.ActiveSelf();
  reader.Field("active", active);
  object.SetActive(active);
}

GameObject& BuildObject(Scene& scene, const json& entry, const std::string& path, Transform* parent,
                        ResourceStore& store, RefTable& refs, int depth);

void BuildComponents(GameObject& object, const json& entry, const std::string& path, ResourceStore& store,
                     RefTable& refs) {
  auto list = entry.find("components");
  if (list == entry.end()) return;
  if (!list->is_array())
    throw DataError(path + "/components", "expected a list of components, found " + DescribeJson(*list));
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& item = (*list)[i];
    const std::string itemPath = path + "/components/" + std::to_string(i);
    if (!item.is_object()) throw DataError(itemPath, "expected a component object, found " + DescribeJson(item));
    auto cls = item.find("class");
    if (cls == item.end() || !cls->is_string())
      throw DataError(itemPath + "/class", "expected a component class name, found " +
                                               (cls == item.end() ? std::string("nothing") : DescribeJson(*cls)));
    const std::string className = cls->get<std::string>();
    auto component = ComponentRegistry::Create(className);
    if (!component)
      throw DataError(itemPath + "/class", "expected a known component class, found \"" + className + "\"");
    Component& added = object.AddComponent(std::move(component));
    JsonReader reader(item, itemPath, &store, &refs);
    bool enabled = true;
    reader.ReadRecord(
        [&](FieldVisitor& v) {
          v.Field("enabled", enabled);
          added.VisitFields(v);
        },
        {"class"});
    added.SetEnabled(enabled);
  }
}

void BuildChildren(Scene& scene, GameObject& object, const json& entry, const std::string& path, ResourceStore& store,
                   RefTable& refs, int depth) {
  auto list = entry.find("children");
  if (list == entry.end()) return;
  if (!list->is_array())
    throw DataError(path + "/children", "expected a list of objects, found " + DescribeJson(*list));
  for (std::size_t i = 0; i < list->size(); ++i)
    BuildObject(scene, (*list)[i], path + "/children/" + std::to_string(i), &object.GetTransform(), store, refs,
                depth + 1);
}

GameObject& BuildObject(Scene& scene, const json& entry, const std::string& path, Transform* parent,
                        ResourceStore& store, RefTable& refs, int depth) {
  if (depth > 64) throw DataError(path, "expected objects nested at most 64 deep");
  if (!entry.is_object()) throw DataError(path, "expected an object, found " + DescribeJson(entry));
  for (const auto& [key, value] : entry.items())
    if (!kObjectKeys.count(key)) throw DataError(path + "/" + key, "unknown field");

  GameObject* object = nullptr;
  if (auto tpl = entry.find("template"); tpl != entry.end()) {
    if (!tpl->is_string())
      throw DataError(path + "/template", "expected the path of a template file, found " + DescribeJson(*tpl));
    auto loaded = store.Load<ObjectTemplate>(tpl->get<std::string>());
    if (!loaded.Ok()) throw DataError(path + "/template", "could not load it: " + loaded.Error());
    // The template's own ids are its own: resolve them within the instance.
    RefTable inner;
    try {
      object = &BuildObject(scene, loaded.Value()->Tree(), "", parent, store, inner, depth + 1);
      inner.Resolve();
    } catch (const DataError& error) {
      throw DataError(path + "/template", error.Describe(store.Describe(tpl->get<std::string>())));
    }
  } else {
    object = &scene.CreateObject("GameObject", parent);
  }
  if (auto id = entry.find("id"); id != entry.end()) {
    if (!id->is_string() || id->get<std::string>().empty())
      throw DataError(path + "/id", "expected a text id, found " + DescribeJson(*id));
    refs.AddObject(id->get<std::string>(), *object, path);
  }
  ReadTransformAndFlags(*object, entry, path, store, refs);
  BuildComponents(*object, entry, path, store, refs);
  BuildChildren(scene, *object, entry, path, store, refs, depth);
  return *object;
}

// Writes a live object tree as a template entry; ids "$0", "$1", ... in depth-first order.
json WriteObject(GameObject& object, RefWriter& refs) {
  json entry = json::object();
  entry["name"] = object.Name();
  entry["tag"] = object.Tag();
  entry["layer"] = object.Layer();
  entry["active"] = object.ActiveSelf();
  const Transform& t = object.GetTransform();
  entry["position"] = json::array({t.LocalPosition().x, t.LocalPosition().y, t.LocalPosition().z});
  const glm::quat q = t.LocalRotation();
  entry["rotation"] = json::array({q.x, q.y, q.z, q.w});
  entry["scale"] = json::array({t.LocalScale().x, t.LocalScale().y, t.LocalScale().z});
  json components = json::array();
  for (const auto& component : object.Components()) {
    if (component->IsDestroyPending()) continue;
    const std::string className = component->ClassName();
    if (!ComponentRegistry::Has(className))
      throw DataError("", "cannot copy a component of unregistered class " + className);
    json item = json::object();
    JsonWriter writer(item, &refs);
    component->VisitFields(writer);
    item["class"] = className;
    item["enabled"] = component->IsEnabled();
    components.push_back(std::move(item));
  }
  entry["components"] = std::move(components);
  json children = json::array();
  for (Transform* child : t.Children())
    if (!child->GetGameObject().IsDestroyPending()) children.push_back(WriteObject(child->GetGameObject(), refs));
  entry["children"] = std::move(children);
  return entry;
}

// Written as append rather than "$" + number: GCC 12 warns falsely (-Wrestrict) on the latter.
std::string CopyId(int index) {
  std::string id("$");
  id.append(std::to_string(index));
  return id;
}

void AssignIds(GameObject& object, RefWriter& refs, int& next) {
  refs.AddObject(object, CopyId(next++));
  // The same children WriteObject writes, so that AddIds gives the written entries the same ids.
  for (Transform* child : object.GetTransform().Children())
    if (!child->GetGameObject().IsDestroyPending()) AssignIds(child->GetGameObject(), refs, next);
}

void AddIds(json& entry, int& next) {
  entry["id"] = CopyId(next++);
  for (json& child : entry["children"]) AddIds(child, next);
}

Scene* TargetScene(Transform* parent) {
  if (parent) return &parent->GetGameObject().GetScene();
  Runtime* runtime = Runtime::Current();
  return runtime ? &runtime->ActiveScene() : nullptr;
}

GameObject* InstantiateTree(const json& tree, const std::string& label, Transform* parent, const glm::vec3* position,
                            const glm::quat* rotation, std::vector<Ref<GameObject>> externals) {
  Scene* scene = TargetScene(parent);
  Runtime* runtime = Runtime::Current();
  if (!scene || !runtime) {
    Log::Error("Instantiate: no running scene");
    return nullptr;
  }
  RefTable refs;
  refs.AddExternal(std::move(externals));
  scene->BeginBatch();
  GameObject* root = nullptr;
  try {
    root = &BuildObject(*scene, tree, "", parent, runtime->Resources(), refs, 0);
    refs.Resolve();
  } catch (const DataError& error) {
    scene->EndBatch(false);
    Log::Error("Instantiate: " + error.Describe(label));
    return nullptr;
  }
  if (position) root->GetTransform().SetPosition(*position);
  if (rotation) root->GetTransform().SetRotation(*rotation);
  scene->EndBatch(true);
  return root;
}

GameObject* InstantiateCopy(GameObject& original, Transform* parent, const glm::vec3* position,
                            const glm::quat* rotation) {
  RefWriter refs;
  int next = 0;
  AssignIds(original, refs, next);
  json tree;
  try {
    tree = WriteObject(original, refs);
  } catch (const DataError& error) {
    Log::Error("Instantiate: copy of '" + original.Name() + "': " + error.what());
    return nullptr;
  }
  next = 0;
  AddIds(tree, next);
  // Without a pose of its own the copy stands where the original stands.
  const glm::vec3 originalPosition = original.GetTransform().Position();
  const glm::quat originalRotation = original.GetTransform().Rotation();
  if (!position) position = &originalPosition;
  if (!rotation) rotation = &originalRotation;
  return InstantiateTree(tree, "copy of '" + original.Name() + "'", parent, position, rotation, refs.Externals());
}

} // namespace

namespace SceneFile {

Result<void> Build(Scene& scene, const json& root, const std::string& label) {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return Failure{label + ": no running engine to load into"};
  try {
    if (!root.is_object())
      throw DataError("", "expected a scene object {\"objects\": [...]}, found " + DescribeJson(root));
    for (const auto& [key, value] : root.items())
      if (key != "objects") throw DataError("/" + key, "unknown field");
    RefTable refs;
    if (auto objects = root.find("objects"); objects != root.end()) {
      if (!objects->is_array())
        throw DataError("/objects", "expected a list of objects, found " + DescribeJson(*objects));
      for (std::size_t i = 0; i < objects->size(); ++i)
        BuildObject(scene, (*objects)[i], "/objects/" + std::to_string(i), nullptr, runtime->Resources(), refs, 0);
    }
    refs.Resolve();
  } catch (const DataError& error) {
    return Failure{error.Describe(label)};
  }
  return {};
}

void RegisterLoaders() {
  ResourceStore::RegisterLoader<ObjectTemplate>(
      [](ResourceStore& store, const std::string& relative) -> Result<std::shared_ptr<const ObjectTemplate>> {
        auto tree = store.ReadJson(relative);
        if (!tree.Ok()) return Failure{tree.Error()};
        auto shared = std::make_shared<const json>(std::move(tree.Value()));
        // Build it once into a scratch scene so that a broken template fails when it is loaded,
        // not in the middle of play.
        Scene scratch("template check");
        scratch.BeginBatch();
        RefTable refs;
        std::string error;
        try {
          BuildObject(scratch, *shared, "", nullptr, store, refs, 0);
          refs.Resolve();
        } catch (const DataError& failure) {
          error = failure.Describe(store.Describe(relative));
        }
        scratch.EndBatch(false);
        if (!error.empty()) return Failure{error};
        return std::make_shared<const ObjectTemplate>(relative, std::move(shared));
      });
}

} // namespace SceneFile

GameObject* Instantiate(const ObjectTemplate& source, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  return InstantiateTree(source.Tree(), source.Path(), parent, &position, &rotation, {});
}

GameObject* Instantiate(const ObjectTemplate& source, Transform* parent) {
  return InstantiateTree(source.Tree(), source.Path(), parent, nullptr, nullptr, {});
}

GameObject* Instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
  return InstantiateCopy(original, parent, &position, &rotation);
}

GameObject* Instantiate(GameObject& original, Transform* parent) {
  return InstantiateCopy(original, parent, nullptr, nullptr);
}

} // namespace Engine
