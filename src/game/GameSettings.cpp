#include "game/GameSettings.h"

#include "animations/TweenSettings.h"
#include "core/CoreSettings.h"
#include "core/GameplaySettings.h"
#include "core/HapticSettings.h"
#include "core/UISettings.h"

#include "engine/data/ResourceStore.h"

namespace {

template <typename T> Engine::Result<void> Load(Engine::ResourceStore& store) {
  auto loaded = store.LoadSingleton<T>();
  if (!loaded.Ok()) return Engine::Failure{loaded.Error()};
  return {};
}

} // namespace

Engine::Result<void> LoadGameSettings(Engine::Runtime& runtime) {
  Engine::ResourceStore& store = Engine::ResourceStore::Of(runtime);
  for (auto load : {&Load<Quarn::Core::CoreSettings>, &Load<Quarn::Core::GameplaySettings>,
                    &Load<Quarn::Core::UISettings>, &Load<Quarn::Core::HapticSettings>,
                    &Load<Quarn::Animations::TweenSettings>})
    if (auto loaded = load(store); !loaded.Ok()) return loaded;
  return {};
}
