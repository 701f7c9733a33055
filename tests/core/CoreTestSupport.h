#pragma once
// Shared by the game-core tests: a runtime on the shipped data folder, with helpers to replace the
// core settings for one test.

#include "core/CoreSettings.h"

#include "engine/data/ResourceStore.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace CoreTest {

class CoreFixture : public ::testing::Test {
protected:
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();

  Quarn::Core::CoreSettings& Settings() {
    if (!_settings) {
      _settings = std::make_shared<Quarn::Core::CoreSettings>();
      Engine::ResourceStore::Of(runtime).SetSingleton<Quarn::Core::CoreSettings>(_settings);
    }
    return *_settings;
  }
  void SetOptimized(bool on) { Settings().stateMachineOptimizedMode = on; }

private:
  std::shared_ptr<Quarn::Core::CoreSettings> _settings;
};

} // namespace CoreTest
