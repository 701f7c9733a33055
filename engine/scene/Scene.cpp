#include "engine/scene/Scene.h"

#include "engine/scene/Guard.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

namespace Engine {

namespace {

std::uint64_t nextSequence = 0;

} // namespace

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() { TearDown(); }

void Scene::TearDown() {
  _tearingDown = true;
  _destroyQueue.clear();
  _classIndexes.clear();
  _indexesOfType.clear();
  // Disable everything first, then destroy, as a destroyed object would be: roots in order.
  std::vector<GameObject*> all;
  const std::vector<Transform*> roots = _roots;
  for (Transform* root : roots) CollectSubtree(root->GetGameObject(), all);
  for (GameObject* object : all)
    for (const auto& component : object->_components) {
      if (auto* runtime = Runtime::Current()) runtime->Routines().StopOwner(*component);
      component->_destroyed = true;
      component->RefreshLive();
    }
  for (GameObject* object : all)
    for (std::size_t i = 0; i < object->_components.size(); ++i) {
      Component& component = *object->_components[i];
      if (component._awoken)
        Guarded(
            "OnDestroy", [&] { return component.ClassName(); }, [&] { component.OnDestroy(); });
    }
  for (DispatchList* list : {&_starting, &_fixedUpdating, &_updating, &_lateUpdating}) list->items.clear();
  _pendingDispatch.clear();
  _batch.clear();
  _roots.clear();
  // Free children before parents so no transform points at a freed parent.
  for (auto it = _objects.rbegin(); it != _objects.rend(); ++it) {
    (*it)->_transform._parent = nullptr;
    (*it)->_transform._children.clear();
  }
  while (!_objects.empty()) _objects.pop_back();
  _services.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *_objects.back();
  _roots.push_back(&object._transform);
  if (_batchDepth > 0) _batchObjects.push_back(&object);
  if (parent) object._transform.SetParent(parent, false);
  return object;
}

void Scene::RegisterComponent(Component& component) {
  component._sequence = ++nextSequence;
  if (_batchDepth > 0) {
    _batch.push_back(&component);
    return;
  }
  _pendingDispatch.push_back(&component);
  component._awoken = true;
  Guarded(
      "Awake", [&] { return component.ClassName(); }, [&] { component.Awake(); });
  component.RefreshLive();
}

void Scene::BeginBatch() {
  ++_batchDepth;
  _batchMarks.push_back({_batch.size(), _batchObjects.size()});
}

void Scene::EndBatch(bool commit) {
  assert(_batchDepth > 0 && "Scene::EndBatch without BeginBatch");
  const BatchMark mark = _batchMarks.back();
  _batchMarks.pop_back();
  --_batchDepth;
  if (!commit) {
    NoteStructureChanged();
    // Only what this batch (nested or not) created goes, without any callback; an outer batch
    // keeps its own, and others may be awaiting their destruction at the end of the frame.
    const std::vector<GameObject*> objects(_batchObjects.begin() + static_cast<std::ptrdiff_t>(mark.objects),
                                           _batchObjects.end());
    const std::vector<Component*> components(_batch.begin() + static_cast<std::ptrdiff_t>(mark.components),
                                             _batch.end());
    _batchObjects.resize(mark.objects);
    _batch.resize(mark.components);
    const std::unordered_set<const GameObject*> dropped(objects.begin(), objects.end());
    // Components the batch added to objects that stay are taken off them again.
    for (Component* component : components) {
      GameObject& owner = component->GetGameObject();
      if (dropped.count(&owner)) continue;
      auto& list = owner._components;
      list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; }),
                 list.end());
    }
    for (GameObject* object : objects) {
      object->_transform.DetachFromParent();
      object->_destroyPending = true;
    }
    _roots.erase(std::remove_if(_roots.begin(), _roots.end(),
                                [&](Transform* t) { return dropped.count(&t->GetGameObject()) > 0; }),
                 _roots.end());
    for (GameObject* object : objects)
      for (auto& component : object->_components) component->_destroyed = true;
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(),
                                  [&](const std::unique_ptr<GameObject>& o) { return dropped.count(o.get()) > 0; }),
                   _objects.end());
    return;
  }
  // A nested batch that succeeded wakes with the outer one.
  if (_batchDepth > 0) return;
  std::vector<Component*> batch;
  batch.swap(_batch);
  _batchObjects.clear();
  // Every object of the batch is there for every Awake, as in a loaded scene: found by searches
  // from the start of the wake, enabled (OnEnable) once all are awake.
  for (Component* component : batch) component->BeginWake();
  for (Component* component : batch) {
    _pendingDispatch.push_back(component);
    component->_awoken = true;
    Guarded(
        "Awake", [&] { return component->ClassName(); }, [&] { component->Awake(); });
  }
  for (Component* component : batch) component->EndWake();
}

void Scene::Destroy(Object& target, float delaySeconds) {
  if (_tearingDown) return;
  NoteStructureChanged();
  _destroyQueue.push_back({Ref<Object>(&target), Time::Now() + std::max(0.0f, delaySeconds)});
  if (delaySeconds <= 0.0f) {
    target._destroyPending = true;
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
      std::vector<GameObject*> subtree;
      CollectSubtree(*object, subtree);
      for (GameObject* o : subtree) {
        o->_destroyPending = true;
        for (auto& component : o->_components) component->_destroyPending = true;
      }
    }
  }
}

void Destroy(Object& target, float delaySeconds) {
  if (auto* object = dynamic_cast<GameObject*>(&target)) {
    object->GetScene().Destroy(target, delaySeconds);
  } else if (auto* component = dynamic_cast<Component*>(&target)) {
    component->GetScene().Destroy(target, delaySeconds);
  }
}

void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root._transform.Children()) CollectSubtree(child->GetGameObject(), out);
}

void Scene::ProcessDestroyQueue() {
  const double now = Time::Now();
  // Destroying may queue more (OnDestroy destroying others): loop until nothing due is left.
  for (bool progress = true; progress;) {
    progress = false;
    std::vector<Ref<Object>> due;
    for (auto it = _destroyQueue.begin(); it != _destroyQueue.end();) {
      if (it->dueTime <= now) {
        due.push_back(it->target);
        it = _destroyQueue.erase(it);
      } else {
        ++it;
      }
    }
    for (const Ref<Object>& ref : due) {
      if (Object* target = ref.Get()) {
        DestroyNow(*target);
        progress = true;
      }
    }
  }
  if (_needsCompact) Compact();
}

void Scene::DestroyNow(Object& target) {
  NoteStructureChanged();
  if (auto* component = dynamic_cast<Component*>(&target)) {
    if (component->_destroyed) return;
    GameObject& owner = component->GetGameObject();
    if (auto* runtime = Runtime::Current()) runtime->Routines().StopOwner(*component);
    component->_destroyPending = true;
    component->_destroyed = true;
    component->RefreshLive();
    if (component->_awoken)
      Guarded(
          "OnDestroy", [&] { return component->ClassName(); }, [&] { component->OnDestroy(); });
    _pendingDispatch.erase(std::remove(_pendingDispatch.begin(), _pendingDispatch.end(), component),
                           _pendingDispatch.end());
    auto& list = owner._components;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (found != list.end()) list.erase(found);
    return;
  }
  auto* object = dynamic_cast<GameObject*>(&target);
  if (!object) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(*object, subtree);
  std::vector<Ref<Component>> components;
  for (GameObject* o : subtree) {
    o->_destroyPending = true;
    for (auto& component : o->_components) {
      component->_destroyPending = true;
      components.emplace_back(component.get());
    }
  }
  for (const auto& ref : components) {
    if (Component* component = ref.Get()) {
      if (auto* runtime = Runtime::Current()) runtime->Routines().StopOwner(*component);
      component->_destroyed = true;
      component->RefreshLive();
    }
  }
  for (const auto& ref : components) {
    if (Component* component = ref.Get(); component && component->_awoken)
      Guarded(
          "OnDestroy", [&] { return component->ClassName(); }, [&] { component->OnDestroy(); });
  }
  // OnDestroy may have reparented children away; whatever is still below goes.
  subtree.clear();
  CollectSubtree(*object, subtree);
  if (object->_transform.Parent()) {
    object->_transform.DetachFromParent();
  } else {
    _roots.erase(std::remove(_roots.begin(), _roots.end(), &object->_transform), _roots.end());
  }
  for (GameObject* o : subtree) {
    o->_destroyPending = true;
    for (auto& component : o->_components) {
      component->_destroyed = true;
      // Whatever joined the subtree during OnDestroy goes without callbacks, but not into a search.
      if (component->_live) {
        component->_live = false;
        OnLiveChanged(*component);
      }
    }
  }
  _needsCompact = true;
}

void Scene::Compact() {
  _needsCompact = false;
  auto gone = [](const Component* c) { return c->_destroyed; };
  _pendingDispatch.erase(std::remove_if(_pendingDispatch.begin(), _pendingDispatch.end(), gone),
                         _pendingDispatch.end());
  // Objects that are destroyed are those marked pending whose queue entry was processed: they
  // have no live component and are detached from the hierarchy.
  std::vector<std::unique_ptr<GameObject>> doomed;
  auto keep = std::stable_partition(_objects.begin(), _objects.end(), [](const std::unique_ptr<GameObject>& o) {
    if (!o->IsDestroyPending()) return true;
    for (auto& component : o->_components)
      if (!component->_destroyed) return true;
    return false;
  });
  for (auto it = keep; it != _objects.end(); ++it) doomed.push_back(std::move(*it));
  _objects.erase(keep, _objects.end());
  for (auto& object : doomed) {
    object->_transform._parent = nullptr;
    object->_transform._children.clear();
  }
  doomed.clear();
}

bool Scene::DispatchOrder(const Component* a, const Component* b) {
  if (a->_order != b->_order) return a->_order < b->_order;
  return a->InstanceId() < b->InstanceId();
}

void Scene::Place(DispatchList& list, Component& component, bool wanted) {
  auto& items = list.items;
  // Mostly the newest component: the search from the back finds its place at once.
  auto at = items.empty() || DispatchOrder(items.back(), &component)
                ? items.end()
                : std::lower_bound(items.begin(), items.end(), &component, DispatchOrder);
  const bool present = at != items.end() && *at == &component;
  if (wanted == present) return;
  const auto index = static_cast<std::size_t>(at - items.begin());
  if (wanted) {
    items.insert(at, &component);
    const bool behind =
        component._order != list.lastOrder ? component._order < list.lastOrder : component.InstanceId() <= list.lastId;
    if (behind) ++list.next;
  } else {
    items.erase(at);
    if (index < list.next) --list.next;
  }
}

Component* Scene::TakeNext(DispatchList& list) {
  if (list.next >= list.items.size()) return nullptr;
  Component* component = list.items[list.next++];
  list.lastOrder = component->_order;
  list.lastId = component->InstanceId();
  return component;
}

void Scene::EndWalk(DispatchList& list) {
  list.next = 0;
  list.lastOrder = std::numeric_limits<int>::min();
  list.lastId = 0;
}

void Scene::UpdateDispatch(Component& component) {
  if (!component._dispatched) return;
  // Live implies not destroyed: a destroyed component is never active and enabled.
  Place(_starting, component, component._live && !component._started);
  PlaceInPhases(component);
}

void Scene::PlaceInPhases(Component& component) {
  const bool wanted = component._live && component._started;
  const std::uint8_t phases = component._phases;
  if (phases & Phase::FixedUpdate) Place(_fixedUpdating, component, wanted);
  if (phases & Phase::Update) Place(_updating, component, wanted);
  if (phases & Phase::LateUpdate) Place(_lateUpdating, component, wanted);
}

void Scene::MergePendingDispatch() {
  if (_pendingDispatch.empty()) return;
  // The execution order is read here, after a loaded component has had its fields.
  const std::size_t middle = _starting.items.size();
  for (Component* component : _pendingDispatch) {
    component->_order = component->ExecutionOrder();
    component->_dispatched = true;
    if (component->_live && !component->_started) _starting.items.push_back(component);
  }
  _pendingDispatch.clear();
  auto& items = _starting.items;
  const auto added = items.begin() + static_cast<std::ptrdiff_t>(middle);
  // Mostly in order already: added one after the other, most of them in the same order.
  if (!std::is_sorted(added, items.end(), DispatchOrder)) std::sort(added, items.end(), DispatchOrder);
  std::inplace_merge(items.begin(), added, items.end(), DispatchOrder);
}

void Scene::StartPhase() {
  MergePendingDispatch();
  while (Component* component = TakeNext(_starting)) {
    component->_started = true;
    // Into the phases it has code for before its Start may change that. It leaves the start list
    // with all the others at the end: one at a time, each would move all those behind it.
    PlaceInPhases(*component);
    if (component->_phases & Phase::Start)
      Guarded(
          "Start", [&] { return component->ClassName(); }, [&] { component->Start(); });
  }
  EndWalk(_starting);
  auto& items = _starting.items;
  items.erase(std::remove_if(items.begin(), items.end(), [](const Component* c) { return c->_started; }), items.end());
}

template <void (Component::*Method)()> void Scene::Walk(DispatchList& list, const char* what) {
  // The list may change under each call (components enabled, disabled, added or destroyed).
  while (Component* component = TakeNext(list))
    Guarded(
        what, [&] { return component->ClassName(); }, [&] { (component->*Method)(); });
  EndWalk(list);
}

void Scene::FixedUpdatePhase() { Walk<&Component::FixedUpdate>(_fixedUpdating, "FixedUpdate"); }
void Scene::UpdatePhase() { Walk<&Component::Update>(_updating, "Update"); }
void Scene::LateUpdatePhase() { Walk<&Component::LateUpdate>(_lateUpdating, "LateUpdate"); }

bool Scene::Searchable(const ClassEntry& entry) {
  // Live already means enabled on an object active in the hierarchy (kept by OnLiveChanged); an
  // object destroyed this frame stays live until the end of the frame but is no longer found.
  const Component& component = *entry.component;
  return component.IsActiveAndEnabled() && !component.GetGameObject().IsDestroyPending();
}

Component* Scene::FindFirstOf(std::type_index type, void* (*cast)(Component&)) const {
  for (const ClassEntry& entry : ClassList(type, cast))
    if (Searchable(entry)) return entry.component;
  return nullptr;
}

const std::vector<Scene::ClassEntry>& Scene::ClassList(std::type_index type, Matcher match) const {
  auto& slot = _classIndexes[type];
  if (slot) return slot->entries;
  slot = std::make_unique<ClassIndex>();
  slot->match = match;
  // One walk over the scene fills the new list, already in search order.
  for (const auto& object : _objects)
    for (const auto& component : object->_components)
      if (component->_live)
        if (void* found = match(*component))
          slot->entries.push_back({object->InstanceId(), component->_sequence, component.get(), found});
  // Which lists a class belongs to is worked out again as its components come and go.
  _indexesOfType.clear();
  return slot->entries;
}

const std::vector<Scene::ClassIndex*>& Scene::IndexesOf(Component& component) const {
  auto [found, added] = _indexesOfType.try_emplace(std::type_index(typeid(component)));
  if (added)
    for (const auto& [type, index] : _classIndexes)
      if (index->match(component)) found->second.push_back(index.get());
  return found->second;
}

void Scene::OnLiveChanged(Component& component) {
  NoteStructureChanged();
  if (_tearingDown) return;
  UpdateDispatch(component);
  if (_classIndexes.empty()) return;
  const ClassEntry key{component.GetGameObject().InstanceId(), component._sequence, &component, nullptr};
  const auto before = [](const ClassEntry& a, const ClassEntry& b) {
    return a.object != b.object ? a.object < b.object : a.sequence < b.sequence;
  };
  for (ClassIndex* index : IndexesOf(component)) {
    auto& entries = index->entries;
    // Mostly the newest object: the search from the back finds its place at once.
    auto at = entries.empty() || before(entries.back(), key)
                  ? entries.end()
                  : std::lower_bound(entries.begin(), entries.end(), key, before);
    const bool present = at != entries.end() && at->component == &component;
    if (component._live && !present) {
      entries.insert(at, {key.object, key.sequence, &component, index->match(component)});
    } else if (!component._live && present) {
      entries.erase(at);
    }
  }
}

GameObject* Scene::FindObject(std::string_view name) const {
  for (const auto& object : _objects)
    if (!object->IsDestroyPending() && object->Name() == name && object->ActiveInHierarchy()) return object.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& object : _objects)
    if (!object->IsDestroyPending() && object->CompareTag(tag) && object->ActiveInHierarchy()) return object.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> result;
  for (const auto& object : _objects)
    if (!object->IsDestroyPending() && object->CompareTag(tag) && object->ActiveInHierarchy())
      result.push_back(object.get());
  return result;
}

void Scene::OnParentChanged(GameObject& object, bool becameRoot) {
  NoteStructureChanged();
  Transform* transform = &object._transform;
  auto found = std::find(_roots.begin(), _roots.end(), transform);
  if (becameRoot) {
    if (found == _roots.end()) _roots.push_back(transform);
  } else if (found != _roots.end()) {
    _roots.erase(found);
  }
}

std::size_t Scene::RootIndexOf(const Transform& transform) const {
  return static_cast<std::size_t>(std::find(_roots.begin(), _roots.end(), &transform) - _roots.begin());
}

void Scene::SetRootIndex(Transform& transform, std::size_t index) {
  NoteStructureChanged();
  _roots.erase(std::remove(_roots.begin(), _roots.end(), &transform), _roots.end());
  index = std::min(index, _roots.size());
  _roots.insert(_roots.begin() + static_cast<std::ptrdiff_t>(index), &transform);
}

} // namespace Engine
