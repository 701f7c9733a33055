// Every shipped data file loads, and says nothing wrong while it does: the settings (with every
// file they name), every object template and level, the waves, level assets, unlocks, upgrade
// offers and pool types, the squad's classes and clip sets, projectile and field stats, camera
// shakes, effect types, ground materials, the flying coins' settings and every animation clip and
// mask. A shipped file that would fail a
// load, or only log an error line as it loads, fails here before any player sees it.

#include "demos/DemoTypes.h"
#include "game/GameSettings.h"
#include "game/GameTypes.h"

#include "ammo/ProjectileStats.h"
#include "cameras/FXRenderTextureType.h"
#include "cameras/ShakeProfile.h"
#include "core/BunchFlyingUIData.h"
#include "core/PoolType.h"
#include "core/UnlockableItem.h"
#include "core/Wave.h"
#include "levels/LevelSO.h"
#include "fields/FieldStats.h"
#include "progression/Upgrades.h"
#include "squad/Animations.h"
#include "squad/MemberClass.h"
#include "ui/FlyingUISpawner.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AvatarMask.h"
#include "engine/animation/Figure.h"
#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/Material.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Loader = std::function<std::string(Engine::ResourceStore&, const std::string&)>;

template <typename T> Loader LoadAs() {
  return [](Engine::ResourceStore& store, const std::string& path) {
    auto loaded = store.Load<T>(path);
    return loaded.Ok() ? std::string() : loaded.Error();
  };
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The kind a shipped file is loaded as, by where it lives; empty for files of other kinds.
Loader KindOf(const std::string& path) {
  if (EndsWith(path, ".pool.json")) return LoadAs<Quarn::PoolType>();
  if (StartsWith(path, "templates/") || StartsWith(path, "levels/")) return LoadAs<Engine::ObjectTemplate>();
  if (StartsWith(path, "assets/waves/")) return LoadAs<Wave>();
  if (StartsWith(path, "assets/levels/")) return LoadAs<LevelSO>();
  if (StartsWith(path, "assets/unlocks/")) return LoadAs<UnlockableItem>();
  if (StartsWith(path, "assets/upgrades/member_")) return LoadAs<MemberUpgrades>();
  if (StartsWith(path, "assets/upgrades/stats_")) return LoadAs<StatsUpgrades>();
  if (StartsWith(path, "assets/upgrades/ammo_")) return LoadAs<GiveProjectilesUpgrade>();
  if (EndsWith(path, "Animations.json")) return LoadAs<Animations>();
  if (StartsWith(path, "assets/squad/")) return LoadAs<MemberClass>();
  if (StartsWith(path, "assets/projectiles/") || StartsWith(path, "assets/weapons/")) return LoadAs<ProjectileStats>();
  if (StartsWith(path, "assets/fields/")) return LoadAs<FieldStats>();
  if (StartsWith(path, "assets/shakes/")) return LoadAs<Quarn::Cameras::ShakeProfile>();
  if (StartsWith(path, "assets/fx/")) return LoadAs<Quarn::Cameras::FXRenderTextureType>();
  if (EndsWith(path, ".material.json")) return LoadAs<Engine::Material>();
  if (path == "assets/ui/reward_bunch.json") return LoadAs<Quarn::Core::BunchFlyingUIData>();
  if (path == "assets/ui/single_coin.json") return LoadAs<Quarn::UI::FlyingUISpawnSettings>();
  if (StartsWith(path, "animations/masks/")) return LoadAs<Engine::AvatarMask>();
  if (path == "animations/Figure.json") return LoadAs<Engine::FigureLayout>();
  if (StartsWith(path, "animations/")) return LoadAs<Engine::AnimationClip>();
  return {};
}

// Files the game reads by name, not through a kind of asset.
bool ReadByName(const std::string& path) { return StartsWith(path, "settings/") || StartsWith(path, "scenes/"); }

TEST(ShippedData, EveryFileLoadsWithoutAnErrorLine) {
  RegisterGameTypes();
  RegisterDemoTypes(); // the demo scenes' templates ship too
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  ASSERT_TRUE(Engine::Platform::Install(runtime, Engine::PlatformOptions{true}).Ok());
  Engine::Log::Capture capture;

  auto settings = LoadGameSettings(runtime);
  EXPECT_TRUE(settings.Ok()) << settings.Error();

  Engine::ResourceStore& store = Engine::ResourceStore::Of(runtime);
  const std::filesystem::path data(CROPFIRE_DATA_DIR);
  std::vector<std::string> upgrades;
  int loaded = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string path = entry.path().lexically_relative(data).generic_string();
    if (StartsWith(path, "assets/upgrades/")) upgrades.push_back(path);
    const Loader load = KindOf(path);
    if (!load) {
      EXPECT_TRUE(ReadByName(path)) << path << ": a shipped file of no kind this test loads (add its kind above)";
      continue;
    }
    ++loaded;
    const std::string error = load(store, path);
    EXPECT_EQ(error, "") << path;
  }
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{});
  EXPECT_GE(loaded, 180);
  // Every offer file is one of the three kinds (a new prefix must be added above).
  for (const std::string& path : upgrades) EXPECT_TRUE(KindOf(path)) << path;
}

} // namespace
