#include "engine/scene/ComponentRegistry.h"

#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace Engine {

namespace {

struct Registry {
  std::map<std::string, ComponentRegistry::Factory, std::less<>> byName;
  std::unordered_map<std::type_index, std::string> byType;
};

Registry& Instance() {
  static Registry registry;
  return registry;
}

} // namespace

void ComponentRegistry::Add(std::string name, std::type_index type, Factory factory) {
  Registry& registry = Instance();
  registry.byType[type] = name;
  registry.byName[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  Registry& registry = Instance();
  auto found = registry.byName.find(name);
  if (found == registry.byName.end()) return nullptr;
  return found->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Instance().byName.find(name) != Instance().byName.end(); }

std::string ComponentRegistry::NameOf(const Component& component) { return NameOf(std::type_index(typeid(component))); }

std::string ComponentRegistry::NameOf(std::type_index type) {
  Registry& registry = Instance();
  auto found = registry.byType.find(type);
  if (found != registry.byType.end()) return found->second;
  return TypeName(type);
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Instance().byName) names.push_back(name);
  return names;
}

} // namespace Engine
