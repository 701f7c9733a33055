#include "game/GameSettings.h"

#include "animations/TweenSettings.h"
#include "core/CoreSettings.h"
#include "core/GameplaySettings.h"
#include "core/HapticSettings.h"
#include "core/UISettings.h"

#include "engine/data/ResourceStore.h"
#include "engine/scene/Instantiate.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

template <typename T> Engine::Result<void> Load(Engine::ResourceStore& store) {
  auto loaded = store.LoadSingleton<T>();
  if (!loaded.Ok()) return Engine::Failure{loaded.Error()};
  return {};
}

// The level templates the gameplay settings list, each loaded on its own first, so that an error
// inside one is that template's own line (its file and JSON path) rather than the settings'.
// Anything else wrong with the list is left to the settings' own load.
Engine::Result<void> LoadLevels(Engine::ResourceStore& store) {
  const std::string relative = std::string("settings/") + Quarn::Core::GameplaySettings::kDataName + ".json";
  if (!store.Exists(relative)) return {};
  auto json = store.ReadJson(relative);
  if (!json.Ok()) return {};
  const nlohmann::json& root = json.Value();
  const auto levels = root.is_object() ? root.find("levels") : root.end();
  if (levels == root.end() || !levels->is_array()) return {};
  for (const nlohmann::json& level : *levels) {
    if (!level.is_string() || level.get<std::string>().empty()) continue;
    auto loaded = store.Load<Engine::ObjectTemplate>(level.get<std::string>());
    // A path that names no file inside the data folder is the settings' fault: their load says so.
    if (!loaded.Ok() && store.FileOf(level.get<std::string>()).Ok()) return Engine::Failure{loaded.Error()};
  }
  return {};
}

} // namespace

Engine::Result<void> LoadGameSettings(Engine::Runtime& runtime) {
  Engine::ResourceStore& store = Engine::ResourceStore::Of(runtime);
  if (auto levels = LoadLevels(store); !levels.Ok()) return levels;
  for (auto load :
       {&Load<Quarn::Core::CoreSettings>, &Load<Quarn::Core::GameplaySettings>, &Load<Quarn::Core::UISettings>,
        &Load<Quarn::Core::HapticSettings>, &Load<Quarn::Animations::TweenSettings>})
    if (auto loaded = load(store); !loaded.Ok()) return loaded;
  return {};
}
