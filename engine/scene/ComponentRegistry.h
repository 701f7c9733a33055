#pragma once
// Component classes by name, for scene and template files ("class": "Health").
// Each module registers its classes once at start-up (a RegisterTypes function per module);
// registering the same class again is harmless.

#include "engine/scene/ComponentPhases.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class Component;

class ComponentRegistry {
public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <typename T> static void Add(std::string name) {
    Add(std::move(name), std::type_index(typeid(T)), [] {
      std::unique_ptr<T> component(new T());
      component->_phases = PhasesOf<T>();
      return std::unique_ptr<Component>(std::move(component));
    });
  }
  static void Add(std::string name, std::type_index type, Factory factory);

  // Null when the name is unknown.
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  static std::string NameOf(const Component& component);
  static std::string NameOf(std::type_index type);
  static std::vector<std::string> Names();
};

} // namespace Engine
