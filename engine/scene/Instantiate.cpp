/*
 * Copies a tree of objects in memory. CopyObjectTree lists the source tree, creates the objects in
 * that order, and for each component records the source's fields as a flat list that is played
 * back into the new component. References and event calls wait until every object exists and are
 * then pointed into the copy. The Instantiate overloads wrap this in a scene batch, set the pose
 * while it is open and commit it only on success.
 */
#include "engine/scene/Instantiate.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EventList.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <cassert>
#include <cstring>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Engine {

ObjectTemplate::ObjectTemplate(std::string path, std::unique_ptr<Scene> scene, GameObject& root)
    : _path(std::move(path)), _scene(std::move(scene)), _root(&root) {
  assert(_scene->InBatch() && &root.GetScene() == _scene.get() &&
         "ObjectTemplate: the tree is built in its open batch");
}

// Defined here because destroying the unique_ptr needs the full Scene type, which the header only
// declares.
ObjectTemplate::~ObjectTemplate() = default;

void ObjectTemplate::Unload() {
  // The root points into the scene, so it is cleared before its owner goes; InstantiateFrom then
  // reports the template as unloaded.
  _root = nullptr;
  _scene.reset();
}

namespace {

// Carries an error out of nested visits and the reference passes; CopyObjectTree catches it and
// returns a Failure.
struct CopyFailure {
  std::string message;
};

struct AssetValue {
  std::string path;
  std::shared_ptr<const void> asset;
};

// One field of a source component, in visit order: the value itself (so that a field visited
// through a local of VisitFields copies too), the object a reference points into, the event list,
// the element count of a list.
struct SourceField {
  // Record and RecordEnd hold no value but bracket the nested fields, so a difference in nesting
  // is noticed. A record "a" with one int "x" gives Record a, Value x, RecordEnd a.
  enum class Kind : std::uint8_t { Value, Enum, Ref, Asset, Events, Record, RecordEnd, List };
  using Stored = std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, glm::quat,
                              Color, Curve, LayerMask, GameObject*, const EventList*, std::size_t, AssetValue>;
  // Needed beside the variant's own type: an enum and a plain int both store an int, and only the
  // kind tells them apart.
  Kind kind;
  // Not copied, so the text must last until the copier has compared it. It may be null.
  const char* name;
  Stored value;
};

// Reads a source component's fields into a list.
class FieldRecorder final : public FieldVisitor {
public:
  explicit FieldRecorder(std::vector<SourceField>& out) : _out(out) {}

  void Value(const char* name, bool& value) override { Put(name, value); }
  void Value(const char* name, int& value) override { Put(name, value); }
  void Value(const char* name, float& value) override { Put(name, value); }
  void Value(const char* name, std::string& value) override { Put(name, value); }
  void Value(const char* name, glm::vec2& value) override { Put(name, value); }
  void Value(const char* name, glm::vec3& value) override { Put(name, value); }
  void Value(const char* name, glm::vec4& value) override { Put(name, value); }
  void Value(const char* name, glm::quat& value) override { Put(name, value); }
  void Value(const char* name, Color& value) override { Put(name, value); }
  void Value(const char* name, Curve& value) override { Put(name, value); }
  void Value(const char* name, LayerMask& value) override { Put(name, value); }
  void Enum(const char* name, int& value, std::span<const EnumEntry>) override {
    _out.push_back({SourceField::Kind::Enum, name, value});
  }
  void ObjectRef(const char* name, const RefSlot& slot) override {
    // Only the object is kept, also where the field expects a component; assign looks for that on
    // the final target later.
    _out.push_back({SourceField::Kind::Ref, name, slot.currentObject()});
  }
  void Asset(const char* name, const AssetSlot& slot) override {
    _out.push_back({SourceField::Kind::Asset, name, AssetValue{*slot.path, slot.asset}});
  }
  void Events(const char* name, EventList& events) override {
    // Only the address is kept, and the list is read after all components are copied, so it must
    // outlive this visit.
    _out.push_back({SourceField::Kind::Events, name, static_cast<const EventList*>(&events)});
  }
  void Record(const char* name, const std::function<void(FieldVisitor&)>& body) override {
    _out.push_back({SourceField::Kind::Record, name, std::monostate{}});
    body(*this);
    _out.push_back({SourceField::Kind::RecordEnd, name, std::monostate{}});
  }
  // The resize callback is left alone, so the source list is not changed. The count comes first,
  // then the elements: three elements of one field each take four entries.
  void List(const char* name, std::size_t size, const std::function<void(std::size_t)>&,
            const std::function<void(std::size_t)>& element) override {
    _out.push_back({SourceField::Kind::List, name, size});
    for (std::size_t i = 0; i < size; ++i) element(i);
  }

private:
  template <typename T> void Put(const char* name, const T& value) {
    _out.push_back({SourceField::Kind::Value, name, value});
  }
  std::vector<SourceField>& _out;
};

// References and event lists of the copy, resolved once every object of it exists.
struct PendingRef {
  // Used after VisitFields has returned, so whatever its callbacks reach must still exist then.
  RefSlot slot;
  GameObject* target;
  // The owner and field serve only the error message.
  const Component* owner;
  const char* field;
};
struct PendingEvents {
  // Points at the new component's list, which must not move before the last pass fills it.
  EventList* copy;
  const EventList* source;
  const Component* owner;
  const char* field;
};

// Names the place of a failure, such as 'Door' Lever.target; a field without a name shows as
// [element].
std::string Where(const Component& owner, const char* field) {
  return "'" + owner.Name() + "' " + owner.ClassName() + "." + (field ? field : "[element]");
}

// Writes the recorded fields into the copy's component of the same class, visiting it in the same
// order; a class whose fields do not line up (a VisitFields that depends on more than its fields)
// fails the copy.
class FieldCopier final : public FieldVisitor {
public:
  FieldCopier(const std::vector<SourceField>& fields, const Component& owner, std::vector<PendingRef>& refs,
              std::vector<PendingEvents>& events)
      : _fields(fields), _owner(owner), _refs(refs), _events(events) {}

  void Value(const char* name, bool& value) override { Take(name, SourceField::Kind::Value, value); }
  void Value(const char* name, int& value) override { Take(name, SourceField::Kind::Value, value); }
  void Value(const char* name, float& value) override { Take(name, SourceField::Kind::Value, value); }
  void Value(const char* name, std::string& value) override { Take(name, SourceField::Kind::Value, value); }
  void Value(const char* name, glm::vec2& value) override { Take(name, SourceField::Kind::Value, value); }
  void Value(const char* name, glm::vec3& value) override { Take(name, SourceField::Kind::Value, value); }
  void Value(const char* name, glm::vec4& value) override { Take(name, SourceField::Kind::Value, value); }
  void Value(const char* name, glm::quat& value) override { Take(name, SourceField::Kind::Value, value); }
  void Value(const char* name, Color& value) override { Take(name, SourceField::Kind::Value, value); }
  void Value(const char* name, Curve& value) override { Take(name, SourceField::Kind::Value, value); }
  void Value(const char* name, LayerMask& value) override { Take(name, SourceField::Kind::Value, value); }
  void Enum(const char* name, int& value, std::span<const EnumEntry>) override {
    Take(name, SourceField::Kind::Enum, value);
  }
  void ObjectRef(const char* name, const RefSlot& slot) override {
    GameObject* target = nullptr;
    Take(name, SourceField::Kind::Ref, target);
    // A set reference has to wait, as its target's copy may not exist yet. An empty one is settled
    // at once by clearing whatever the new component started with.
    if (target)
      _refs.push_back({slot, target, &_owner, name});
    else
      slot.clear();
  }
  void Asset(const char* name, const AssetSlot& slot) override {
    const AssetValue& source = Get<AssetValue>(Next(name, SourceField::Kind::Asset));
    *slot.path = source.path;
    // Passes on the asset pointer the source holds, so nothing has to be looked up by path here.
    slot.set(source.asset);
  }
  void Events(const char* name, EventList& events) override {
    const EventList* source = nullptr;
    Take(name, SourceField::Kind::Events, source);
    // Binding a call needs its target object, which may come later in the tree, so the pair of
    // lists is only noted here.
    _events.push_back({&events, source, &_owner, name});
  }
  void Record(const char* name, const std::function<void(FieldVisitor&)>& body) override {
    Next(name, SourceField::Kind::Record);
    body(*this);
    Next(name, SourceField::Kind::RecordEnd);
  }
  void List(const char* name, std::size_t size, const std::function<void(std::size_t)>& resize,
            const std::function<void(std::size_t)>& element) override {
    std::size_t count = 0;
    Take(name, SourceField::Kind::List, count);
    // Resizing comes first so that each element exists when it is written. A list without a resize
    // callback has a fixed length: 3 recorded elements against a size of 2 fail the copy.
    if (resize)
      resize(count);
    else if (size != count)
      Mismatch(name);
    for (std::size_t i = 0; i < count; ++i) element(i);
  }

  // Catches a visit that read too few fields; Next catches one that asks for too many. With 5
  // recorded and 4 read, _next is 4 and the fifth field is named in the error.
  void Finish() const {
    if (_next != _fields.size()) Mismatch(_fields[_next].name);
  }

private:
  // Hands out the recorded fields strictly in order, one per call. Both kind and name must match,
  // so a list that has shifted fails instead of putting a value into the wrong field.
  const SourceField& Next(const char* name, SourceField::Kind kind) {
    if (_next >= _fields.size()) Mismatch(name);
    const SourceField& field = _fields[_next++];
    // Comparing pointers first lets two null names match and keeps null away from strcmp.
    const bool sameName = field.name == name || (field.name && name && std::strcmp(field.name, name) == 0);
    if (field.kind != kind || !sameName) Mismatch(name);
    return field;
  }
  // Kind and name can agree while the type differs, as when a field is recorded as an int and
  // visited as a float; get_if then gives null.
  template <typename T> const T& Get(const SourceField& field) const {
    const T* value = std::get_if<T>(&field.value);
    if (!value) Mismatch(field.name);
    return *value;
  }
  template <typename T> void Take(const char* name, SourceField::Kind kind, T& out) { out = Get<T>(Next(name, kind)); }
  // Never returns, which is why callers can use the index or pointer right after their check.
  [[noreturn]] void Mismatch(const char* name) const {
    throw CopyFailure{Where(_owner, name) + ": expected the fields of the original, found a different list"};
  }

  const std::vector<SourceField>& _fields;
  const Component& _owner;
  std::vector<PendingRef>& _refs;
  std::vector<PendingEvents>& _events;
  std::size_t _next = 0;
};

struct Node {
  const GameObject* source;
  std::size_t parent; // index in the node list; the root has none
};

// The tree as it stands before anything is created (the copy may be parented inside it).
void Collect(const GameObject& object, std::size_t parent, std::vector<Node>& nodes) {
  // Taken before the push, so it is this object's own place, and parents are listed before their
  // children. A with children B and C, where B has a child D, gives A, B, D, C with parent indices
  // 0, 0, 1, 0.
  const std::size_t index = nodes.size();
  nodes.push_back({&object, parent});
  for (const Transform* child : object.GetTransform().Children())
    if (!child->GetGameObject().IsDestroyPending()) Collect(child->GetGameObject(), index, nodes);
}

// A parent decides the scene, even without a runtime. Otherwise the active scene is used, or null
// when nothing is running.
Scene* TargetScene(Transform* parent) {
  if (parent) return &parent->GetGameObject().GetScene();
  Runtime* runtime = Runtime::Current();
  return runtime ? &runtime->ActiveScene() : nullptr;
}

// The common path of all four overloads. A null position or rotation keeps the copied local one.
// Once BeginBatch has run, every return below must end the batch, with false to drop the copy or
// true to commit it.
GameObject* InstantiateFrom(const GameObject* source, const std::string& label, Transform* parent,
                            const glm::vec3* position, const glm::quat* rotation) {
  if (!source) {
    Log::Error("Instantiate: " + label + ": the template has been unloaded");
    return nullptr;
  }
  Scene* scene = TargetScene(parent);
  if (!scene) {
    Log::Error("Instantiate: no running scene");
    return nullptr;
  }
  scene->BeginBatch();
  auto copy = CopyObjectTree(*source, *scene, parent);
  if (!copy.Ok()) {
    scene->EndBatch(false);
    Log::Error("Instantiate: " + label + ": " + copy.Error());
    return nullptr;
  }
  GameObject* root = copy.Value();
  // Done before the commit, so Awake already finds the copy in its final place.
  if (position) root->GetTransform().SetPosition(*position);
  if (rotation) root->GetTransform().SetRotation(*rotation);
  scene->EndBatch(true);
  return root;
}

GameObject* InstantiateCopy(GameObject& original, Transform* parent, const glm::vec3* position,
                            const glm::quat* rotation) {
  // Without a pose of its own the copy stands where the original stands.
  const glm::vec3 originalPosition = original.GetTransform().Position();
  const glm::quat originalRotation = original.GetTransform().Rotation();
  // Both pointers are set, so the copied local pose is replaced. For an unparented original at x =
  // 3, that local pose under an unrotated, unscaled parent at x = 10 would put the copy at 13
  // instead of 3.
  return InstantiateFrom(&original, "copy of '" + original.Name() + "'", parent,
                         position ? position : &originalPosition, rotation ? rotation : &originalRotation);
}

} // namespace

Result<GameObject*> CopyObjectTree(const GameObject& source, Scene& scene, Transform* parent) {
  std::vector<Node> nodes;
  Collect(source, 0, nodes);
  // Class names in copy order (each a registry lookup), checked before anything is made.
  std::vector<std::string> classNames;
  for (const Node& node : nodes)
    for (const auto& component : node.source->Components()) {
      if (component->IsDestroyPending()) continue;
      classNames.push_back(component->ClassName());
      if (!ComponentRegistry::Has(classNames.back()))
        return Failure{"cannot copy a component of unregistered class " + classNames.back()};
    }
  // Runs on across all objects. Names and components are paired by position alone, so the copy
  // loop must visit the same components and skip the same ones as the loop above.
  std::size_t nextClass = 0;

  std::unordered_map<const GameObject*, GameObject*> copies;
  // Runs parallel to nodes: made[i] is the copy of nodes[i], so a node's parent index works here
  // too.
  std::vector<GameObject*> made;
  made.reserve(nodes.size());
  std::vector<SourceField> fields;
  std::vector<PendingRef> refs;
  std::vector<PendingEvents> events;
  try {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const GameObject& original = *nodes[i].source;
      // The first object goes under the caller's parent, which may be null; the others go under a
      // copy made in an earlier turn.
      GameObject& copy = scene.CreateObject(original.Name(), i == 0 ? parent : &made[nodes[i].parent]->GetTransform());
      made.push_back(&copy);
      copies[&original] = &copy;
      copy.SetTag(original.Tag());
      copy.SetLayer(original.Layer());
      const Transform& from = original.GetTransform();
      Transform& to = copy.GetTransform();
      to.SetLocalPosition(from.LocalPosition());
      to.SetLocalRotation(from.LocalRotation());
      to.SetLocalScale(from.LocalScale());
      // At this point the copy has no components or children, so the change has nothing to
      // refresh.
      copy.SetActive(original.ActiveSelf());
      for (const auto& component : original.Components()) {
        if (component->IsDestroyPending()) continue;
        Component& added = copy.AddComponent(ComponentRegistry::Create(classNames[nextClass++]));
        // One list serves all components in turn; it has to be empty, since each copier reads from
        // index 0.
        fields.clear();
        FieldRecorder recorder(fields);
        // The recorder only reads; VisitFields is one function for reading and writing.
        const_cast<Component&>(*component).VisitFields(recorder);
        FieldCopier copier(fields, added, refs, events);
        added.VisitFields(copier);
        copier.Finish();
        added.SetEnabled(component->IsEnabled());
      }
    }

    // Gives the copy of an object inside the tree and the object itself otherwise. A copied hand
    // that refers to its arm gets the new arm, while a reference to a lamp outside the tree keeps
    // that lamp.
    auto inCopy = [&](GameObject& target) -> GameObject& {
      auto found = copies.find(&target);
      return found == copies.end() ? target : *found->second;
    };
    for (PendingRef& pending : refs) {
      GameObject& target = inCopy(*pending.target);
      if (!pending.slot.assign(target))
        throw CopyFailure{Where(*pending.owner, pending.field) + ": expected an object with a " +
                          pending.slot.expected + ", found '" + target.Name() + "' without one"};
    }
    for (PendingEvents& pending : events) {
      auto& calls = pending.copy->PersistentCalls();
      // Removes calls the new component may have started with, so that only the source's remain.
      calls.clear();
      for (const EventList::Call& call : pending.source->PersistentCalls()) {
        GameObject* original = call.targetObject.Get();
        // A call whose target no longer exists is left out and does not fail the copy.
        if (!original) continue;
        GameObject& target = inCopy(*original);
        // The source's bound call belongs to the old target, so the action is bound again with the
        // same arguments.
        auto bound = Actions::Bind(target, call.action, call.args);
        if (!bound.Ok()) throw CopyFailure{Where(*pending.owner, pending.field) + ": " + bound.Error()};
        calls.push_back({call.target, call.action, call.args, Ref<GameObject>(&target), std::move(bound.Value())});
      }
    }
  } catch (const CopyFailure& failure) {
    // Objects made so far are still in the scene; ending the batch without commit is left to the
    // caller.
    return Failure{failure.message};
  }
  return made.front();
}

GameObject* Instantiate(const ObjectTemplate& source, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  return InstantiateFrom(source.Root(), source.Path(), parent, &position, &rotation);
}

GameObject* Instantiate(const ObjectTemplate& source, Transform* parent) {
  // Without a pose the template's local one stays, so under a parent it acts as an offset from
  // that parent.
  return InstantiateFrom(source.Root(), source.Path(), parent, nullptr, nullptr);
}

GameObject* Instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
  return InstantiateCopy(original, parent, &position, &rotation);
}

GameObject* Instantiate(GameObject& original, Transform* parent) {
  return InstantiateCopy(original, parent, nullptr, nullptr);
}

} // namespace Engine
