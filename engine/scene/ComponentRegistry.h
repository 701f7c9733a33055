#pragma once
// Component classes by name, for scene and template files ("class": "Health").
// Each module registers its classes once at start-up (a RegisterTypes function per module);
// registering the same class again is harmless.
// A name also stands for its class in data that names a class rather than making one (a filter
// "react only to objects carrying a Health"): IsA tells whether a component is of that class or
// derives from it.

#include "engine/scene/ComponentPhases.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class Component;
class Scene;

class ComponentRegistry {
public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  // True when the component is of the registered class or derives from it.
  using Matcher = bool (*)(const Component&);
  // The component as the registered class (as void*), or null: how a scene's search lists it.
  using Cast = void* (*)(Component&);

  template <typename T> static void Add(std::string name) {
    Add(
        std::move(name), std::type_index(typeid(T)),
        [] {
          std::unique_ptr<T> component(new T());
          component->_phases = PhasesOf<T>();
          return std::unique_ptr<Component>(std::move(component));
        },
        [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
        [](Component& component) -> void* { return dynamic_cast<T*>(&component); });
  }
  // Without a matcher, IsA answers by the exact class only; without a cast, FindFirst finds nothing.
  static void Add(std::string name, std::type_index type, Factory factory, Matcher matcher = nullptr,
                  Cast cast = nullptr);

  // Null when the name is unknown.
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  // Whether `component` is of the class registered as `name` or of one derived from it; false
  // for an unknown name (Has tells the two apart).
  static bool IsA(const Component& component, std::string_view name);
  // The scene's first active component of the class registered as `name` (or derived from it), as
  // Scene::FindFirst<T> finds it (a search costs what it finds); null for none or an unknown name.
  static Component* FindFirst(const Scene& scene, std::string_view name);
  static std::string NameOf(const Component& component);
  static std::string NameOf(std::type_index type);
  static std::vector<std::string> Names();
};

} // namespace Engine
