#pragma once
// Shared by the combat tests: a headless runtime on the shipped data with its own gameplay
// settings, effect templates made in memory, and a Health on a cube.

#include "combat/Health.h"

#include "core/GameplaySettings.h"

#include "engine/data/ResourceStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace CombatTest {

class CombatFixture : public ::testing::Test {
protected:
  CombatFixture() {
    Engine::Platform::Install(runtime);
    settings->grayDeathColor = Engine::Color(0.5f, 0.5f, 0.5f, 1);
    settings->grayDeathDuration = 0.5f;
    settings->grayCorpseLifetime = 1.0f;
    Engine::ResourceStore::Of(runtime).SetSingleton<Quarn::Core::GameplaySettings>(settings);
  }

  // A Health of `points` on an object with a red mesh renderer it flashes.
  Quarn::Gameplay::Health& MakeHealth(float points, const std::string& name = "Target") {
    Engine::GameObject& object = scene.CreateObject(name);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.material.baseColor = {1, 0, 0, 1};
    auto health = std::make_unique<Quarn::Gameplay::Health>();
    health->_maxPoints = points;
    health->_meshRenderer = Engine::Ref<Engine::MeshRenderer>(&renderer);
    health->gradient.keys = {{0, Engine::Color(1, 1, 1)}, {1, Engine::Color(1, 1, 0)}};
    auto& added = static_cast<Quarn::Gameplay::Health&>(object.AddComponent(std::move(health)));
    return added;
  }

  // An effect template: one object named `name`.
  Engine::AssetRef<Engine::ObjectTemplate> Effect(const std::string& name) {
    const std::string path = "templates/" + name + ".json";
    auto store = std::make_unique<Engine::Scene>(path);
    store->BeginBatch(); // a template's objects are never awoken
    Engine::GameObject& root = store->CreateObject(name);
    return {path, std::make_shared<Engine::ObjectTemplate>(path, std::move(store), root)};
  }

  int CountNamed(const std::string& name) const {
    int count = 0;
    for (std::size_t i = 0; i < scene.ObjectCount(); ++i)
      if (scene.ObjectAt(i).Name() == name && !scene.ObjectAt(i).IsDestroyPending()) ++count;
    return count;
  }

  void Advance(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) runtime.Frame(1.0 / 60.0);
  }

  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();
  std::shared_ptr<Quarn::Core::GameplaySettings> settings = std::make_shared<Quarn::Core::GameplaySettings>();
};

} // namespace CombatTest
