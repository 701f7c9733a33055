// The shipped waves and level: the gameplay settings name a first wave open from the start and
// waves of which at least one waits for passed levels; every wave names enemy templates that
// load and carry an EnemyComponent, so the spawner never meets a kind it cannot make.

#include "core/GameplaySettings.h"
#include "enemies/EnemyComponent.h"
#include "game/GameTypes.h"
#include "levels/LevelSO.h"

#include "engine/data/ResourceStore.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ShippedWaves, EveryWaveNamesEnemiesAndOneWaitsForPassedLevels) {
  RegisterGameTypes();
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
  Engine::ResourceStore& store = Engine::ResourceStore::Of(runtime);
  auto settings = store.LoadSingleton<Quarn::Core::GameplaySettings>();
  ASSERT_TRUE(settings.Ok()) << settings.Error();
  const Quarn::Core::GameplaySettings& game = *settings.Value();

  ASSERT_NE(game.firstWave.Get(), nullptr);
  EXPECT_EQ(game.firstWave->minLevel, 0);
  EXPECT_GT(game.baseSpeedMultiplier, 1.0f);
  ASSERT_GE(game.allWaves.size(), 3u);
  EXPECT_TRUE(std::any_of(game.allWaves.begin(), game.allWaves.end(),
                          [](const WaveRef& wave) { return wave.Get() && wave->minLevel >= 2; }));
  std::vector<const WaveRef*> waves{&game.firstWave};
  for (const WaveRef& wave : game.allWaves) waves.push_back(&wave);
  for (const WaveRef* wave : waves) {
    SCOPED_TRACE(wave->Path());
    ASSERT_NE(wave->Get(), nullptr);
    EXPECT_GT(wave->Get()->duration, 0.0f);
    ASSERT_FALSE(wave->Get()->enemies.empty());
    for (const Wave::Template& kind : wave->Get()->enemies) {
      ASSERT_NE(kind.Get(), nullptr) << kind.Path();
      EXPECT_NE(kind.Get()->Root()->GetComponent<EnemyComponent>(), nullptr) << kind.Path();
    }
  }

  auto level = store.Load<LevelSO>("assets/levels/open_field.json");
  ASSERT_TRUE(level.Ok()) << level.Error();
  EXPECT_EQ(level.Value()->BaseXPToLevelUp(), 100.0f);
  EXPECT_EQ(level.Value()->Waves().size(), 4u);
}

} // namespace
