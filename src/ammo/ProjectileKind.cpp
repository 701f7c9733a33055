/*
 * Finds the stats that belong to a projectile template by reading the template's JSON tree,
 * without creating an object from it. ProjectileKindStats asks StatsPath for the path, then loads
 * it through the resource store.
 */
#include "ammo/ProjectileKind.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"

#include <nlohmann/json.hpp>

namespace {

// The "projectileStats" path of the first root component naming one, following template
// instances to their base; empty when there is none.
std::string StatsPath(const nlohmann::json& object, int depth) {
  if (auto components = object.find("components"); components != object.end() && components->is_array()) {
    for (const nlohmann::json& component : *components) {
      auto stats = component.find("projectileStats");
      if (stats != component.end() && stats->is_string()) return stats->get<std::string>();
    }
  }
  auto base = object.find("template");
  // The depth limit ends a chain of templates that name each other in a circle. Depths 0 to 8 may
  // load a base, so nine bases at most are searched before the result is empty.
  if (depth > 8 || base == object.end() || !base->is_string()) return {};
  auto loaded = Engine::CurrentResources().Load<Engine::ObjectTemplate>(base->get<std::string>());
  return loaded.Ok() ? StatsPath(loaded.Value()->Tree(), depth + 1) : std::string{};
}

} // namespace

const ProjectileStats* ProjectileKindStats(ProjectileKind kind) {
  if (!kind) return nullptr;
  const std::string path = StatsPath(kind->Tree(), 0);
  if (path.empty()) return nullptr;
  auto loaded = Engine::CurrentResources().Load<ProjectileStats>(path);
  if (!loaded.Ok()) {
    Engine::Log::Error(loaded.Error());
    return nullptr;
  }
  return loaded.Value().get();
}
