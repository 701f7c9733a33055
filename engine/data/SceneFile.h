#pragma once
// Scene and template files, and copies of objects.
//
// A scene file:   { "objects": [ <object>, ... ] }
// A template file: <object>
// An object:      { "name": "Turret", "id": "turret", "tag": "Untagged", "layer": 0 | "Enemy",
//                   "active": true, "position": [x, y, z], "rotation": [x, y, z] (Euler degrees),
//                   "scale": [x, y, z],
//                   "components": [ { "class": "Health", "enabled": true, "_points": 10 }, ... ],
//                   "children": [ <object>, ... ] }
//                 or an instance of a template, with overrides of the keys above:
//                 { "template": "templates/crate.json", "name": "Crate 1", "position": [1, 0, 2] }
// Every key is optional except "class". Ids are local to their file; fields of type Ref<T> name
// an id. Any error (unknown key, class, field, id, wrong type) fails the whole load, naming the
// file, the JSON path, what was expected and what was found.

#include "engine/core/Result.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace Engine {

class Scene;
class GameObject;
class Transform;
class ResourceStore;

// A stored object tree, loaded from a template file once and shared; instantiate to use it.
class ObjectTemplate {
public:
  ObjectTemplate(std::string path, std::shared_ptr<const nlohmann::json> tree)
      : _path(std::move(path)), _tree(std::move(tree)) {}
  const std::string& Path() const { return _path; }
  const nlohmann::json& Tree() const { return *_tree; }

private:
  std::string _path;
  std::shared_ptr<const nlohmann::json> _tree;
};

namespace SceneFile {

// Adds the objects of a scene file to `scene` (inside the caller's batch). `label` names the
// file in messages. On failure some objects may have been created: end the batch without commit.
Result<void> Build(Scene& scene, const nlohmann::json& root, const std::string& label);

// Registers the template loader with the resource store (done by the Runtime).
void RegisterLoaders();

} // namespace SceneFile

// Instantiate a template or a copy of a live object: the whole tree is created, references that
// point inside it are remapped to the copy's objects, Awake and OnEnable run at once (Start on
// the next frame). The copy joins the parent's scene (or the active scene). On failure an error
// is logged and nullptr returned.
GameObject* Instantiate(const ObjectTemplate& source, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const ObjectTemplate& source, Transform* parent = nullptr);
GameObject* Instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);

} // namespace Engine
