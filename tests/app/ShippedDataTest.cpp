// Every shipped data file of the kinds the game loads by path loads, and says nothing wrong while
// it does: the settings (with every file they name), every object template and level, and the
// waves, level assets, unlocks, upgrade offers and pool types. A shipped file that would fail a
// load, or only log an error line as it loads, fails here before any player sees it.

#include "demos/DemoTypes.h"
#include "game/GameSettings.h"
#include "game/GameTypes.h"

#include "core/PoolType.h"
#include "core/UnlockableItem.h"
#include "core/Wave.h"
#include "levels/LevelSO.h"
#include "progression/Upgrades.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/platform/Platform.h"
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
  return {};
}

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
    if (!load) continue;
    ++loaded;
    const std::string error = load(store, path);
    EXPECT_EQ(error, "") << path;
  }
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{});
  EXPECT_GE(loaded, 100);
  // Every offer file is one of the three kinds (a new prefix must be added above).
  for (const std::string& path : upgrades) EXPECT_TRUE(KindOf(path)) << path;
}

} // namespace
