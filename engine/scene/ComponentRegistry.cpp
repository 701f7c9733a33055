/*
 * Two process-wide maps sit behind the static functions: one from a name to how its class is made
 * and recognised, one from a type back to its name. Add writes both, lookups by name read the
 * first, and NameOf reads the second. No lock guards them.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Scene.h"

#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace Engine {

namespace {

struct Entry {
  ComponentRegistry::Factory factory;
  std::type_index type;
  ComponentRegistry::Matcher matcher;
  ComponentRegistry::Cast cast;
};

struct Registry {
  // The transparent std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, Entry, std::less<>> byName;
  std::unordered_map<std::type_index, std::string> byType;
};

Registry& Instance() {
  // Built on first use, so a registration made during static initialisation still finds it ready.
  static Registry registry;
  return registry;
}

} // namespace

void ComponentRegistry::Add(std::string name, std::type_index type, Factory factory, Matcher matcher, Cast cast) {
  Registry& registry = Instance();
  // Copies the name before the next line moves it. A class added as "A" and then "B" can be
  // created by either name, but NameOf returns "B".
  registry.byType[type] = name;
  registry.byName.insert_or_assign(std::move(name), Entry{std::move(factory), type, matcher, cast});
}

Component* ComponentRegistry::FindFirst(const Scene& scene, std::string_view name) {
  Registry& registry = Instance();
  auto found = registry.byName.find(name);
  if (found == registry.byName.end() || !found->second.cast) return nullptr;
  return scene.FindFirstOf(found->second.type, found->second.cast);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  Registry& registry = Instance();
  auto found = registry.byName.find(name);
  if (found == registry.byName.end()) return nullptr;
  return found->second.factory();
}

bool ComponentRegistry::Has(std::string_view name) { return Instance().byName.find(name) != Instance().byName.end(); }

bool ComponentRegistry::IsA(const Component& component, std::string_view name) {
  Registry& registry = Instance();
  auto found = registry.byName.find(name);
  if (found == registry.byName.end()) return false;
  if (found->second.matcher) return found->second.matcher(component);
  // typeid gives the object's dynamic type, so a derived component does not match here.
  return std::type_index(typeid(component)) == found->second.type;
}

std::string ComponentRegistry::NameOf(const Component& component) { return NameOf(std::type_index(typeid(component))); }

std::string ComponentRegistry::NameOf(std::type_index type) {
  Registry& registry = Instance();
  auto found = registry.byType.find(type);
  if (found != registry.byType.end()) return found->second;
  // An unregistered type still gets text, but Create may not know it.
  return TypeName(type);
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  // The map is ordered, so names come out sorted.
  for (const auto& [name, entry] : Instance().byName) names.push_back(name);
  return names;
}

} // namespace Engine
