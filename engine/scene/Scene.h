#pragma once
// A Scene owns its GameObjects (and through them every component) and runs their life cycle.
// The Runtime keeps one active scene and calls its phases once a frame; loading another scene
// replaces it at the end of the frame.
//
// Destroy is deferred: the object stays usable until the end of the frame (or until the delay
// in scaled time has passed); then OnDisable and OnDestroy run, children go with their parent,
// and every Ref to them reads absent.

#include "engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

// Per-scene state of an engine service (a physics world, a crowd, ...), created on first use by
// Scene::Service<T>() and destroyed with the scene after all of its objects.
class SceneService {
public:
  virtual ~SceneService() = default;
};

class Scene {
public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }

  GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  void Destroy(Object& target, float delaySeconds = 0.0f);

  // Root objects in order, and every object in creation order.
  const std::vector<Transform*>& Roots() const { return _roots; }
  std::size_t ObjectCount() const { return _objects.size(); }
  GameObject& ObjectAt(std::size_t index) const { return *_objects.at(index); }

  // Searches over active objects, in creation order (the first found is "the engine's first").
  template <typename T> T* FindFirst() const;
  template <typename T> std::vector<T*> FindAll() const;
  GameObject* FindObject(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

  // While a batch is open, added components are created without Awake/OnEnable. Closing it
  // with commit runs Awake for all of them, then OnEnable for the active ones, in order; closing
  // without commit removes every object created in the batch silently (a load that failed).
  void BeginBatch();
  void EndBatch(bool commit);
  bool InBatch() const { return _batchDepth > 0; }

  template <typename T> T& Service();
  template <typename T> T* FindService() const;

  // Frame phases, called by the Runtime in this order.
  void StartPhase();
  void FixedUpdatePhase();
  void UpdatePhase();
  void LateUpdatePhase();
  void ProcessDestroyQueue();

  // Called by GameObject and Transform.
  void RegisterComponent(Component& component);
  void OnParentChanged(GameObject& object, bool becameRoot);
  std::size_t RootIndexOf(const Transform& transform) const;
  void SetRootIndex(Transform& transform, std::size_t index);

private:
  struct PendingDestroy {
    Ref<Object> target;
    double dueTime;
  };
  void DestroyNow(Object& target);
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
  void Compact();
  void TearDown();
  void MergePendingDispatch();

  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Transform*> _roots;
  std::vector<Component*> _dispatch; // sorted by (order, sequence)
  std::vector<Component*> _pendingDispatch;
  std::vector<PendingDestroy> _destroyQueue;
  std::vector<Component*> _batch;
  std::vector<GameObject*> _batchObjects;
  std::unordered_map<std::type_index, std::unique_ptr<SceneService>> _services;
  int _batchDepth = 0;
  bool _needsCompact = false;
  bool _tearingDown = false;
};

// Destroys an object or component at the end of the frame (or after the delay, scaled time).
void Destroy(Object& target, float delaySeconds = 0.0f);

template <typename T> T* Scene::FindFirst() const {
  for (const auto& object : _objects) {
    if (object->IsDestroyPending() || !object->ActiveInHierarchy()) continue;
    for (const auto& component : object->Components())
      if (auto* match = dynamic_cast<T*>(component.get()); match && component->IsActiveAndEnabled()) return match;
  }
  return nullptr;
}

template <typename T> std::vector<T*> Scene::FindAll() const {
  std::vector<T*> result;
  for (const auto& object : _objects) {
    if (object->IsDestroyPending() || !object->ActiveInHierarchy()) continue;
    for (const auto& component : object->Components())
      if (auto* match = dynamic_cast<T*>(component.get()); match && component->IsActiveAndEnabled())
        result.push_back(match);
  }
  return result;
}

template <typename T> T& Scene::Service() {
  static_assert(std::is_base_of_v<SceneService, T>, "Scene::Service<T>: T must derive from SceneService");
  auto& slot = _services[std::type_index(typeid(T))];
  if (!slot) slot = std::make_unique<T>(*this);
  return static_cast<T&>(*slot);
}

template <typename T> T* Scene::FindService() const {
  auto found = _services.find(std::type_index(typeid(T)));
  return found == _services.end() ? nullptr : static_cast<T*>(found->second.get());
}

} // namespace Engine
