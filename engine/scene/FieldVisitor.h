#pragma once
// Fields are described once, by a visit function, and the same description copies objects
// (Instantiate), loads them from JSON and writes them out (engine/data, the debug console):
//
//   void Mover::VisitFields(Engine::FieldVisitor& v) {
//     v.Field("_speed", _speed);
//     v.Field("_axis", _axis);        // an enum: written by name
//     v.Field("_target", _target);    // Ref<Transform>: an object id in the same file
//     v.Field("_stats", _stats);      // AssetRef<ProjectileStats>: a path under data/
//   }
//
// Supported: bool, int, float, std::string, glm::vec2/3/4, glm::quat (Euler degrees in data),
// Color, Curve, LayerMask, enums with EnumEntries, Ref<T>, AssetRef<T>, EventList, records
// (any type with a VisitFields(FieldVisitor&) member) and std::vector / std::array of these.
// A name of nullptr means "the current node itself" (used for list elements).

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

class GameObject;
class Component;
class EventList;
class FieldVisitor;

struct EnumEntry {
  int value;
  const char* name;
};

// How a Ref<T> field is read and written without the visitor knowing T.
struct RefSlot {
  std::string expected;                       // "GameObject" or the component class name
  std::function<bool(GameObject&)> assign;    // false when the object has no T
  std::function<GameObject*()> currentObject; // the object the handle points into, or null
  std::function<void()> clear;
};

// The kind of asset an AssetRef<T> names, for whoever loads it without knowing T. Records (types
// with VisitFields) load without a registered loader: makeRecord and visitRecord make and read one.
struct AssetKind {
  std::type_index type;
  std::shared_ptr<void> (*makeRecord)() = nullptr;
  void (*visitRecord)(void* record, FieldVisitor& visitor) = nullptr;

  template <typename T> static AssetKind Of();
};

// How an AssetRef<T> field is read, written and copied without the visitor knowing T.
struct AssetSlot {
  std::string* path;
  AssetKind kind;
  std::shared_ptr<const void> asset;                          // the one it holds now
  std::function<void(std::shared_ptr<const void> asset)> set; // keeps *path, takes the asset
  std::function<void()> clear;
};

class FieldVisitor {
public:
  virtual ~FieldVisitor() = default;

  template <typename T> void Field(const char* name, T& value);

  virtual void Value(const char* name, bool& value) = 0;
  virtual void Value(const char* name, int& value) = 0;
  virtual void Value(const char* name, float& value) = 0;
  virtual void Value(const char* name, std::string& value) = 0;
  virtual void Value(const char* name, glm::vec2& value) = 0;
  virtual void Value(const char* name, glm::vec3& value) = 0;
  virtual void Value(const char* name, glm::vec4& value) = 0;
  virtual void Value(const char* name, glm::quat& value) = 0;
  virtual void Value(const char* name, Color& value) = 0;
  virtual void Value(const char* name, Curve& value) = 0;
  virtual void Value(const char* name, LayerMask& value) = 0;
  virtual void Enum(const char* name, int& value, std::span<const EnumEntry> entries) = 0;
  virtual void ObjectRef(const char* name, const RefSlot& slot) = 0;
  virtual void Asset(const char* name, const AssetSlot& slot) = 0;
  virtual void Events(const char* name, EventList& events) = 0;
  virtual void Record(const char* name, const std::function<void(FieldVisitor&)>& body) = 0;
  // resize(n) is called with the element count when reading (empty for fixed-size arrays);
  // element(i) visits element i.
  virtual void List(const char* name, std::size_t size, const std::function<void(std::size_t)>& resize,
                    const std::function<void(std::size_t)>& element) = 0;

  // A VisitFields calls this after visiting field `name` when the value it now holds is out of the
  // field's range: a reader fails the load at that field with "expected <expected>, found <value>";
  // visitors that only write or list fields ignore it.
  //   v.Field("mass", _mass);
  //   if (!(_mass > 0)) v.Reject("mass", "a mass above 0");
  virtual void Reject(const char* /*name*/, const std::string& /*expected*/) {}
  // True for a visitor that reads a data file: checks that must look at another file (does the
  // path a text field holds load as the right kind?) run only then, during a load, where
  // Engine::CurrentResources() is the store reading.
  virtual bool ReadsData() const { return false; }
};

template <typename T>
concept VisitableRecord = requires(T& t, FieldVisitor& v) {
  t.VisitFields(v);
};

template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires(T e) {
  { EnumEntries(e) } -> std::convertible_to<std::span<const EnumEntry>>;
};

namespace Detail {
template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T> struct IsArray : std::false_type {};
template <typename T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <typename T> struct IsRef : std::false_type {};
template <typename T> struct IsRef<Ref<T>> : std::true_type {};
template <typename T> struct IsAssetRef : std::false_type {};
template <typename T> struct IsAssetRef<AssetRef<T>> : std::true_type {};

template <typename T> RefSlot MakeRefSlot(Ref<T>& ref);
template <typename T> AssetSlot MakeAssetSlot(AssetRef<T>& ref);
} // namespace Detail

template <typename T> void FieldVisitor::Field(const char* name, T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat> || std::is_same_v<T, Color> ||
                std::is_same_v<T, Curve> || std::is_same_v<T, LayerMask>) {
    Value(name, value);
  } else if constexpr (std::is_same_v<T, EventList>) {
    Events(name, value);
  } else if constexpr (NamedEnum<T>) {
    int raw = static_cast<int>(value);
    Enum(name, raw, EnumEntries(value));
    value = static_cast<T>(raw);
  } else if constexpr (Detail::IsRef<T>::value) {
    ObjectRef(name, Detail::MakeRefSlot(value));
  } else if constexpr (Detail::IsAssetRef<T>::value) {
    Asset(name, Detail::MakeAssetSlot(value));
  } else if constexpr (Detail::IsVector<T>::value) {
    static_assert(!std::is_same_v<T, std::vector<bool>>,
                  "FieldVisitor: use std::vector<int> instead of std::vector<bool>");
    List(
        name, value.size(), [&](std::size_t n) { value.resize(n); }, [&](std::size_t i) { Field(nullptr, value[i]); });
  } else if constexpr (Detail::IsArray<T>::value) {
    List(name, value.size(), nullptr, [&](std::size_t i) { Field(nullptr, value[i]); });
  } else if constexpr (VisitableRecord<T>) {
    Record(name, [&](FieldVisitor& v) { value.VisitFields(v); });
  } else {
    static_assert(sizeof(T) == 0, "FieldVisitor::Field: this type has no data form (add VisitFields or EnumEntries)");
  }
}

} // namespace Engine

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Engine {

template <typename T> AssetKind AssetKind::Of() {
  AssetKind kind{std::type_index(typeid(T))};
  if constexpr (VisitableRecord<T>) {
    kind.makeRecord = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    kind.visitRecord = [](void* record, FieldVisitor& visitor) { static_cast<T*>(record)->VisitFields(visitor); };
  }
  return kind;
}

} // namespace Engine

namespace Engine::Detail {

template <typename T> RefSlot MakeRefSlot(Ref<T>& ref) {
  RefSlot slot;
  if constexpr (std::is_same_v<T, GameObject>) {
    slot.expected = "GameObject";
    slot.assign = [&ref](GameObject& object) {
      ref = Ref<GameObject>(&object);
      return true;
    };
    slot.currentObject = [&ref]() -> GameObject* { return ref.Get(); };
  } else {
    slot.expected = ComponentRegistry::NameOf(std::type_index(typeid(T)));
    slot.assign = [&ref](GameObject& object) {
      T* found = object.GetComponent<T>();
      ref = Ref<T>(found);
      return found != nullptr;
    };
    slot.currentObject = [&ref]() -> GameObject* {
      T* target = ref.Get();
      return target ? &target->GetGameObject() : nullptr;
    };
  }
  slot.clear = [&ref] { ref.Reset(); };
  return slot;
}

template <typename T> AssetSlot MakeAssetSlot(AssetRef<T>& ref) {
  AssetSlot slot{&ref.MutablePath(), AssetKind::Of<T>(), ref.Shared(), nullptr, nullptr};
  slot.set = [&ref](std::shared_ptr<const void> asset) {
    ref.Set(ref.Path(), std::static_pointer_cast<const T>(std::move(asset)));
  };
  slot.clear = [&ref] { ref.Reset(); };
  return slot;
}

} // namespace Engine::Detail
