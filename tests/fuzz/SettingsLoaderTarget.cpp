/*
 * Loads every settings record from the same arbitrary bytes and returns the errors of all loads
 * that failed. The bytes are written under each file name first, then a runtime is started on that
 * folder and the records are read one after another.
 */
#include "fuzz/FuzzDataFolder.h"
#include "fuzz/FuzzTargets.h"

#include "animations/TweenSettings.h"
#include "core/CoreSettings.h"
#include "core/GameplaySettings.h"
#include "core/HapticSettings.h"
#include "core/UISettings.h"
#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Runtime.h"

namespace Fuzz {

namespace {

const char* const kFiles[] = {"BuildSettings",   "CoreSettings",  "GameplaySettings", "HapticSettings",
                              "PhysicsSettings", "TweenSettings", "UISettings"};

template <typename T> void LoadRecord(Engine::ResourceStore& store, Failures& failures) {
  auto loaded = store.LoadSingleton<T>();
  if (!loaded.Ok()) failures.push_back(loaded.Error());
}

} // namespace

Failures FuzzSettingsLoader(const std::uint8_t* data, std::size_t size) {
  RegisterTypesOnce();
  static const FuzzDataFolder folder({"settings"});
  // The files must be in place before the runtime is built, because it already reads one of them
  // while starting.
  for (const char* name : kFiles) folder.Write(std::string("settings/") + name + ".json", data, size);
  Engine::Log::Capture quiet;
  Failures failures;
  // The runtime reads the scene list of BuildSettings as it starts.
  Engine::Runtime runtime(Engine::RuntimeSettings{folder.Path()});
  Engine::ResourceStore& store = Engine::ResourceStore::Of(runtime);
  LoadRecord<Quarn::Core::CoreSettings>(store, failures);
  LoadRecord<Quarn::Core::GameplaySettings>(store, failures);
  LoadRecord<Quarn::Core::HapticSettings>(store, failures);
  LoadRecord<Quarn::Core::UISettings>(store, failures);
  LoadRecord<Quarn::Animations::TweenSettings>(store, failures);
  // Physics settings are read by path and not through the store, so their error is added by hand.
  auto physics = Engine::PhysicsSettings::Load(folder.Describe("settings/PhysicsSettings.json"));
  if (!physics.Ok()) failures.push_back(physics.Error());
  return failures;
}

} // namespace Fuzz
