#pragma once
// A Scene owns its GameObjects (and through them every component) and runs their life cycle.
// The Runtime keeps one active scene and calls its phases once a frame; loading another scene
// replaces it at the end of the frame.
//
// Destroy is deferred: the object stays usable until the end of the frame (or until the delay
// in scaled time has passed); then OnDisable and OnDestroy run, children go with their parent,
// and every Ref to them reads absent.

#include "engine/scene/GameObject.h"

#include <cstdint>
#include <functional>
#include <limits>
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

  // Searches over active objects, in creation order (the first found is "the engine's first"),
  // then in the order of each object's components. Only components that are active and enabled
  // count, and none on an object awaiting destruction. The scene keeps one list per class asked
  // for (made by one walk on the first ask, then kept as components start and stop being active),
  // so a search costs in proportion to what it finds, not to the size of the scene. The result is
  // a copy: the caller may add, destroy or deactivate while going through it.
  template <typename T> T* FindFirst() const;
  template <typename T> std::vector<T*> FindAll() const;
  // FindFirst for a class known at run time (ComponentRegistry::FindFirst): `type` keys the search
  // list, `cast` gives a component as that class or null.
  Component* FindFirstOf(std::type_index type, void* (*cast)(Component&)) const;
  GameObject* FindObject(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

  // Goes up whenever the hierarchy or the set of live components may have changed: a component
  // starting or stopping being active and enabled (added, enabled, disabled, its object activated
  // or deactivated), an object or component marked for destruction or destroyed, an object
  // reparented or moved among its siblings. A cache of "what is where below which object" (the UI's
  // layout) is valid while it is unchanged, and so are the pointers to objects and components it holds.
  std::uint64_t StructureVersion() const { return _structureVersion; }
  void NoteStructureChanged() { ++_structureVersion; }

  // While a batch is open, added components are created without Awake/OnEnable. Closing the
  // outermost batch with commit runs Awake for all of them, then OnEnable for the active ones, in
  // order; closing any batch without commit removes what it created, silently (a load that failed).
  // Batches nest: a template instantiated from an Awake during a scene load joins the load.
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
  // Called by Component when it starts or stops being active and enabled.
  void OnLiveChanged(Component& component);
  void OnParentChanged(GameObject& object, bool becameRoot);
  std::size_t RootIndexOf(const Transform& transform) const;
  void SetRootIndex(Transform& transform, std::size_t index);

private:
  struct BatchMark {
    std::size_t components;
    std::size_t objects;
  };
  struct PendingDestroy {
    Ref<Object> target;
    double dueTime;
  };
  // The active components of one class (T or derived from it) in search order, each with its
  // address as a T* (as void*, so that interfaces not derived from Component work too).
  struct ClassEntry {
    std::uint64_t object;   // the owner's instance id: objects are searched in creation order
    std::uint64_t sequence; // then components in the order they were added
    Component* component;
    void* match;
  };
  using Matcher = void* (*)(Component&);
  struct ClassIndex {
    Matcher match;
    std::vector<ClassEntry> entries;
  };
  template <typename T> static void* MatchAs(Component& component) { return dynamic_cast<T*>(&component); }
  const std::vector<ClassEntry>& ClassList(std::type_index type, Matcher match) const;
  const std::vector<ClassIndex*>& IndexesOf(Component& component) const;
  static bool Searchable(const ClassEntry& entry);

  // The components one frame walk calls, in (order, creation) order. While the walk runs, `next`
  // is the index of the next one to call and `last` the place of the one called last: one that
  // joins at or behind that place waits for the next walk, one that joins ahead of it is called.
  struct DispatchList {
    std::vector<Component*> items;
    std::size_t next = 0;
    int lastOrder = std::numeric_limits<int>::min(); // nothing is behind a walk that isn't running
    std::uint64_t lastId = 0;
  };
  template <void (Component::*Method)()> void Walk(DispatchList& list, const char* what);
  static bool DispatchOrder(const Component* a, const Component* b);
  static void Place(DispatchList& list, Component& component, bool wanted);
  static Component* TakeNext(DispatchList& list);
  static void EndWalk(DispatchList& list);
  // Puts the component in, or takes it out of, each walk, from its live and started state.
  void UpdateDispatch(Component& component);
  void PlaceInPhases(Component& component);

  void DestroyNow(Object& target);
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
  void Compact();
  void TearDown();
  void MergePendingDispatch();

  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Transform*> _roots;
  // Added since the last frame began: they join the walks at the next one.
  std::vector<Component*> _pendingDispatch;
  // Active and enabled components of the walks: those not started yet, and for each phase the
  // started ones whose class has code for it.
  DispatchList _starting;
  DispatchList _fixedUpdating;
  DispatchList _updating;
  DispatchList _lateUpdating;
  std::vector<PendingDestroy> _destroyQueue;
  std::vector<Component*> _batch;
  std::vector<GameObject*> _batchObjects;
  std::vector<BatchMark> _batchMarks;
  std::unordered_map<std::type_index, std::unique_ptr<SceneService>> _services;
  mutable std::unordered_map<std::type_index, std::unique_ptr<ClassIndex>> _classIndexes;
  // For each concrete component class seen: the class lists it belongs to.
  mutable std::unordered_map<std::type_index, std::vector<ClassIndex*>> _indexesOfType;
  std::uint64_t _structureVersion = 0;
  int _batchDepth = 0;
  bool _needsCompact = false;
  bool _tearingDown = false;
};

// Destroys an object or component at the end of the frame (or after the delay, scaled time).
void Destroy(Object& target, float delaySeconds = 0.0f);

template <typename T> T* Scene::FindFirst() const {
  for (const ClassEntry& entry : ClassList(std::type_index(typeid(T)), &MatchAs<T>))
    if (Searchable(entry)) return static_cast<T*>(entry.match);
  return nullptr;
}

template <typename T> std::vector<T*> Scene::FindAll() const {
  std::vector<T*> result;
  for (const ClassEntry& entry : ClassList(std::type_index(typeid(T)), &MatchAs<T>))
    if (Searchable(entry)) result.push_back(static_cast<T*>(entry.match));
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
