#include "fuzz/FuzzDataFolder.h"
#include "fuzz/FuzzTargets.h"

#include "persistence/SaveStores.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveDatabase.h"

#include "support/TempDir.h"

#include <cstdint>
#include <iterator>

namespace Fuzz {

namespace {

// Enough for Awake, Start (a level switcher creating its level, a wave starting) and a fixed step.
constexpr int kFramesAfterLoad = 3;

// One project file of a game data kind and the scene that reads it. `passedLevels` is saved first,
// so that the game scene's level switcher creates that place of GameplaySettings.levels.
struct DataCase {
  const char* file;
  const char* scene;
  std::int32_t passedLevels = 0;
};

// The input's first byte picks the case (modulo the count): keep the order, the kept inputs rely on
// it, and scripts/fuzz reads this table (one case a line, as written) to seed the corpus.
constexpr DataCase kCases[] = {
    {"levels/helicopter.json", "game", 0},
    {"levels/open_waves.json", "game", 1},
    {"levels/rooms.json", "game", 2},
    {"assets/waves/first.json", "waves"},
    {"assets/waves/elite.json", "waves"},
    {"assets/waves/mixed.json", "waves"},
    {"assets/waves/shielded.json", "waves"},
    {"assets/waves/room_rush.json", "rooms"},
    {"assets/waves/room_trickle.json", "rooms"},
    {"assets/upgrades/ammo_bullet.json", "levelup"},
    {"assets/upgrades/member_rifle.json", "levelup"},
    {"assets/upgrades/stats_fire_power.json", "levelup"},
    {"assets/upgrades/stats_heal.json", "levelup"},
    {"assets/unlocks/crossbow.json", "game"},
    {"assets/unlocks/rifle.json", "game"},
    {"assets/fields/wheat.json", "field"},
    {"assets/fields/corn.json", "field"},
    {"assets/shakes/win.json", "waves"},
    {"assets/shakes/lose.json", "waves"},
    {"assets/shakes/hit.json", "screenfx"},
    {"assets/shakes/show.json", "screenfx"},
    {"assets/fx/reward_burst.json", "screenfx"},
};

} // namespace

Failures FuzzGameData(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  RegisterTypesOnce();
  static const FuzzDataFolder folder({}, {"levels", "assets"});
  const DataCase& chosen = kCases[data[0] % std::size(kCases)];
  folder.Write(chosen.file, data + 1, size - 1);
  struct PutBack {
    const std::string file;
    ~PutBack() { folder.Restore(file); }
  } putBack{chosen.file};

  Engine::Log::Capture quiet;
  // A new player's save for every input, so no input sees what another one saved.
  const TestSupport::TempDir saveFolder{"cropfire-fuzz-save"};
  auto database = Engine::SaveDatabase::Open(saveFolder.Path());
  if (!database.Ok()) return {database.Error()};
  const Quarn::Databases::ScopedSaveStores stores(database.Value());
  if (chosen.passedLevels > 0)
    Quarn::Databases::SaveStores::Check(
        database.Value().KeyValues().Save<std::int32_t>("PassedLevels", chosen.passedLevels));

  Engine::Runtime runtime(Engine::RuntimeSettings{folder.Path()});
  auto installed = Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
  if (!installed.Ok()) return {installed.Error()};
  auto loaded = runtime.LoadSceneNow(chosen.scene);
  if (!loaded.Ok()) return {loaded.Error()};
  runtime.RunFrames(kFramesAfterLoad);
  return {};
}

} // namespace Fuzz
