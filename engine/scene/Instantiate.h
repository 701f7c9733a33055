#pragma once
// Copies of objects: of a template (a stored object tree) or of a live object, with its children.
//
// A copy has the source's names, tags, layers, active flags, local poses, sibling order, component
// classes, enabled flags and described fields (VisitFields), copied in memory. References that
// point inside the copied tree are re-pointed to the copy: an object reference to the copied
// object, a component reference to the component of that class on the copied target object, an
// event-list call to the copied target (bound again). References to objects outside the tree keep
// their target. Children and components awaiting destruction are left out.

#include "engine/core/Result.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>

namespace Engine {

class GameObject;
class Scene;
class Transform;

// A stored object tree, loaded from a template file once (engine/data) and shared read-only; its
// objects live in a scene of their own that never runs, so none of them is awoken. Instantiate to
// use it.
class ObjectTemplate {
public:
  // `scene` holds the tree under `root`, built inside a batch that is never committed.
  ObjectTemplate(std::string path, std::unique_ptr<Scene> scene, GameObject& root);
  ~ObjectTemplate();
  ObjectTemplate(const ObjectTemplate&) = delete;
  ObjectTemplate& operator=(const ObjectTemplate&) = delete;

  const std::string& Path() const { return _path; }
  // Null once unloaded.
  const GameObject* Root() const { return _root; }
  // Destroys the objects (the resource store does, when it lets go of its templates).
  void Unload();

private:
  std::string _path;
  std::unique_ptr<Scene> _scene;
  GameObject* _root;
};

// Copies `source` and its tree into `scene` under `parent` (keeping the local pose), inside the
// caller's open batch of that scene, so nothing is awoken yet. The source is only read. On failure
// some objects may have been created: the caller ends the batch without commit.
Result<GameObject*> CopyObjectTree(const GameObject& source, Scene& scene, Transform* parent);

// Instantiate a template or a copy of a live object: the whole tree is created, Awake and OnEnable
// run at once (Start on the next frame). The copy joins the parent's scene (or the active scene);
// without a pose of its own, a template instance keeps the template's local pose and a copy of a
// live object stands where the original stands. On failure an error is logged and nullptr returned.
GameObject* Instantiate(const ObjectTemplate& source, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const ObjectTemplate& source, Transform* parent = nullptr);
GameObject* Instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);

} // namespace Engine
