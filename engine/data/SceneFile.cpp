/*
 * Turns parsed JSON into game objects, both for whole scenes and for templates. Scene loads go
 * from SceneFiles::Build to SceneFile::Build, template loads through the loader registered with
 * the store, and both end in BuildObject, which makes one object, applies its properties, adds its
 * components and recurses into its children. One RefTable is passed through a whole load: ids are
 * added as objects appear, and references are resolved only once every object exists. Problems
 * found on the way down are thrown as DataError with a JSON path, and the two entry points turn
 * them into failed Results.
 */
#include "engine/data/SceneFile.h"

#include "engine/data/JsonFields.h"
#include "engine/data/ResourceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>

namespace Engine {

using json = nlohmann::json;

namespace {

// The whitelist BuildObject checks each entry against. A new object key has to be added here as
// well as read somewhere, or files using it fail with "unknown field".
const std::unordered_set<std::string> kObjectKeys = {
    "name", "id", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "template"};

// Each property is read into a local that starts as the object's current value and is then written
// back. An absent key therefore keeps what the object already has: the defaults of a fresh object,
// or the copied values of a template instance.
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
    // -1 marks "no usable layer". A value of another type, such as true or 2.0 (a float to
    // nlohmann::json), leaves it in place, and a number WholeNumber cannot give falls back to it.
    // These share the error below with out-of-range numbers such as 32.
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

// Declared ahead because BuildChildren and BuildObject call each other.
GameObject& BuildObject(Scene& scene, const json& entry, const std::string& path, Transform* parent,
                        ResourceStore& store, RefTable& refs, int depth);

// Each entry creates a new component by class name and attaches it. Nothing here looks for one the
// object already has, so on a template instance these entries go through AddComponent as well
// instead of editing the copied components.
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
    // Attached before its fields are read, so VisitFields runs on a component that already belongs
    // to its object. A bad field then leaves a half-read component behind, which is why a failed
    // load must end with its batch uncommitted.
    Component& added = object.AddComponent(std::move(component));
    JsonReader reader(item, itemPath, &store, &refs);
    bool enabled = true;
    // "enabled" is visited together with the component's own fields, so a single pass sees the
    // whole entry. "class" is passed separately because it was consumed above and no visitor call
    // reads it.
    reader.ReadRecord(
        [&](FieldVisitor& v) {
          v.Field("enabled", enabled);
          added.VisitFields(v);
        },
        {"class"});
    added.SetEnabled(enabled);
  }
}

// Children are created under this object's transform, next to any that a template copy brought
// along. The path grows with each level, as in "/objects/2/children/0", so an error points at the
// exact entry.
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
  // Roots start at depth 0, so depth 64 still builds and 65 fails. The count covers one file only:
  // a template is loaded by its own BuildObject call, which starts again at 0.
  if (depth > 64) throw DataError(path, "expected objects nested at most 64 deep");
  if (!entry.is_object()) throw DataError(path, "expected an object, found " + DescribeJson(entry));
  // Checked before anything is created, so a misspelt key fails without leaving an object for this
  // entry.
  for (const auto& [key, value] : entry.items())
    if (!kObjectKeys.count(key)) throw DataError(path + "/" + key, "unknown field");

  GameObject* object = nullptr;
  if (auto tpl = entry.find("template"); tpl != entry.end()) {
    if (!tpl->is_string())
      throw DataError(path + "/template", "expected the path of a template file, found " + DescribeJson(*tpl));
    // The first request for a template runs the loader registered in RegisterLoaders, which can
    // come back into BuildObject for templates nested in it. That load has its own RefTable, so
    // only ids written in the current file reach `refs`.
    auto loaded = store.Load<ObjectTemplate>(tpl->get<std::string>());
    if (!loaded.Ok()) throw DataError(path + "/template", "could not load it: " + loaded.Error());
    // A copy of the template's objects: its own ids stay inside it.
    // A template in the cache still has its objects (the cache unloads them only as it lets go).
    auto copy = CopyObjectTree(*loaded.Value()->Root(), scene, parent);
    if (!copy.Ok()) throw DataError(path + "/template", "could not copy it: " + copy.Error());
    object = copy.Value();
  } else {
    object = &scene.CreateObject("GameObject", parent);
  }
  // On a template instance the id names the root of the copy, which lets other objects in this
  // file refer to it.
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

// Scene files under data/scenes, read through the runtime's resource store.
class SceneFiles final : public SceneLoader {
public:
  explicit SceneFiles(Runtime& runtime) : _runtime(runtime) {}

  // data/settings/BuildSettings.json "scenes", else (no such file) every file in data/scenes, sorted.
  Result<std::vector<std::string>> SceneNames() override {
    auto list = ReadBuildList();
    if (!list.Ok()) return Failure{list.Error()};
    // This tests whether a build list exists, not whether it has entries. A file with "scenes": []
    // gives an empty list and no folder scan, and listed scenes keep the file's order.
    if (list.Value()) return list.Value()->scenes;
    ResourceStore& store = ResourceStore::Of(_runtime);
    std::vector<std::string> names;
    std::error_code error;
    const auto folder = store.DataDir() / "scenes";
    // With the error_code overload a missing scenes folder gives an empty list instead of an
    // exception.
    if (!std::filesystem::is_directory(folder, error)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
      if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory iteration has no specified order, so sorting keeps the list the same across
    // platforms.
    std::sort(names.begin(), names.end());
    return names;
  }

  // data/settings/BuildSettings.json "demos" (optional), each one of its "scenes"; none without the file.
  Result<std::vector<std::string>> DemoSceneNames() override {
    auto list = ReadBuildList();
    if (!list.Ok()) return Failure{list.Error()};
    if (list.Value()) return list.Value()->demos;
    return std::vector<std::string>{};
  }

  Result<void> Build(Scene& scene, const std::string& name) override {
    ResourceStore& store = ResourceStore::Of(_runtime);
    // The reverse of the stem taken in SceneNames: "sandbox.json" is listed as "sandbox" and
    // becomes "scenes/sandbox.json" again here.
    const std::string relative = "scenes/" + name + ".json";
    auto root = store.ReadJson(relative);
    if (!root.Ok()) return Failure{root.Error()};
    return SceneFile::Build(scene, root.Value(), store.Describe(relative));
  }

private:
  struct BuildList {
    std::vector<std::string> scenes;
    std::vector<std::string> demos;
  };

  // A list of scene names at `key` of the build settings, or its one-line error.
  static Result<std::vector<std::string>> ReadNames(const json& root, const std::string& key, const std::string& file) {
    // The caller must have checked that `key` is present: operator[] on a const json object does
    // not insert, and a missing key is undefined behaviour.
    const json& list = root[key];
    if (!list.is_array())
      return Failure{file + ": /" + key + ": expected a list of scene names, found " + DescribeJson(list)};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& name = list[i];
      if (!name.is_string())
        return Failure{file + ": /" + key + "/" + std::to_string(i) + ": expected a scene name, found " +
                       DescribeJson(name)};
      names.push_back(name.get<std::string>());
    }
    return names;
  }

  // The build settings file, or nothing when there is none (any entry of that name counts, so
  // that a folder in its place is reported, not passed over).
  Result<std::optional<BuildList>> ReadBuildList() {
    ResourceStore& store = ResourceStore::Of(_runtime);
    const std::string relative = "settings/BuildSettings.json";
    std::error_code error;
    if (!std::filesystem::exists(store.DataDir() / relative, error)) return std::optional<BuildList>{};
    auto listed = store.ReadJson(relative);
    if (!listed.Ok()) return Failure{listed.Error()};
    const json& root = listed.Value();
    const std::string file = store.Describe(relative);
    if (!root.is_object())
      return Failure{file + ": /: expected an object {\"scenes\": [...]}, found " + DescribeJson(root)};
    if (!root.contains("scenes"))
      return Failure{file + ": /scenes: expected a list of scene names, found nothing"};
    BuildList list;
    auto scenes = ReadNames(root, "scenes", file);
    if (!scenes.Ok()) return Failure{scenes.Error()};
    list.scenes = std::move(scenes.Value());
    if (root.contains("demos")) {
      auto demos = ReadNames(root, "demos", file);
      if (!demos.Ok()) return Failure{demos.Error()};
      // Each demo must also be listed in "scenes". With scenes ["a", "b"] and demos ["b", "c"],
      // "b" passes and "c" fails as /demos/1. ReadNames keeps every element, so index i is the
      // same in the names and in the JSON.
      for (std::size_t i = 0; i < demos.Value().size(); ++i)
        if (std::find(list.scenes.begin(), list.scenes.end(), demos.Value()[i]) == list.scenes.end())
          return Failure{file + ": /demos/" + std::to_string(i) + ": expected a scene of /scenes, found " +
                         DescribeJson(root["demos"][i])};
      list.demos = std::move(demos.Value());
    }
    return std::optional<BuildList>{std::move(list)};
  }

  Runtime& _runtime;
};

} // namespace

namespace SceneFile {

Result<void> Build(Scene& scene, const json& root, const std::string& label) {
  // The store comes from the current runtime, so a runtime must be current even when the caller
  // already holds the parsed JSON.
  Runtime* runtime = Runtime::Current();
  if (!runtime) return Failure{label + ": no running engine to load into"};
  ResourceStore& store = ResourceStore::Of(*runtime);
  try {
    if (!root.is_object())
      throw DataError("", "expected a scene object {\"objects\": [...]}, found " + DescribeJson(root));
    for (const auto& [key, value] : root.items())
      if (key != "objects") throw DataError("/" + key, "unknown field");
    RefTable refs;
    // "objects" may be absent: {} is a valid scene that adds nothing.
    if (auto objects = root.find("objects"); objects != root.end()) {
      if (!objects->is_array())
        throw DataError("/objects", "expected a list of objects, found " + DescribeJson(*objects));
      for (std::size_t i = 0; i < objects->size(); ++i)
        BuildObject(scene, (*objects)[i], "/objects/" + std::to_string(i), nullptr, store, refs, 0);
    }
    // Must follow the loop, since an object may refer to one further down, such as /objects/0
    // naming an id given in /objects/5. It stays inside the try so that a DataError from it is
    // reported like the others.
    refs.Resolve();
  } catch (const DataError& error) {
    return Failure{error.Describe(label)};
  } catch (const std::exception& error) {
    // Building runs game code too: component constructors and field descriptions.
    return Failure{label + ": " + error.what()};
  } catch (...) {
    return Failure{label + ": unknown exception"};
  }
  return {};
}

// Loaders are kept process-wide by type, so calling this again replaces the entry with an equal
// one instead of adding a second.
void RegisterLoaders() {
  ResourceStore::RegisterLoader<ObjectTemplate>(
      [](ResourceStore& store, const std::string& relative) -> Result<std::shared_ptr<const ObjectTemplate>> {
        auto tree = store.ReadJson(relative);
        if (!tree.Ok()) return Failure{tree.Error()};
        // Built once, into a scene of its own whose batch is never committed: a broken template
        // fails when it is loaded, not in the middle of play, and instances copy the built objects.
        auto scene = std::make_unique<Scene>("template " + relative);
        scene->BeginBatch();
        RefTable refs;
        try {
          // A template file is a single object with no "objects" wrapper, so its paths start at
          // the root, as in "/components/0".
          GameObject& root = BuildObject(*scene, tree.Value(), "", nullptr, store, refs, 0);
          refs.Resolve();
          // The template takes over the scene that owns `root`. Moving the unique_ptr leaves the
          // Scene where it is on the heap, so the reference stays valid. The batch is still open
          // at this point; only the failure paths end it.
          return std::make_shared<const ObjectTemplate>(relative, std::move(scene), root);
        } catch (const DataError& failure) {
          scene->EndBatch(false);
          return Failure{failure.Describe(store.Describe(relative))};
        } catch (const std::exception& error) {
          scene->EndBatch(false);
          return Failure{store.Describe(relative) + ": " + error.what()};
        } catch (...) {
          scene->EndBatch(false);
          return Failure{store.Describe(relative) + ": unknown exception"};
        }
      },
      // Its objects hold assets that may hold the template back (a bullet's stats name its pool).
      [](ObjectTemplate& unloaded) { unloaded.Unload(); });
}

// The loader keeps a reference to `runtime`, so it must not be used after that runtime is gone.
void Install(Runtime& runtime) { runtime.SetSceneLoader(std::make_unique<SceneFiles>(runtime)); }

} // namespace SceneFile

} // namespace Engine
