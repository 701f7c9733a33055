// Field data: the shipped crop kinds map to projectile kinds and the shipped fields hold full
// grids; bad files fail their load naming file and field; fields missing a piece at run time log
// one line naming the object and go on without crashing.

#include "FieldScene.h"

#include "fields/FieldStats.h"
#include "fields/Seed.h"

#include "ammo/ProjectileContainer.h"

#include "engine/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace FieldsTest;

namespace {

// GoogleTest builds a new fixture for each TEST_F, so fields and squad from one test do not reach
// the next.
class FieldData : public ::testing::Test, public FieldScene {};

TEST_F(FieldData, TheShippedFieldsHoldFullGridsOfCropsWhoseCratesNameTheirProjectileKind) {
  struct Case {
    const char* path;
    int x, z;
    const char* projectile;
  };
  const Case cases[] = {{"templates/fields/wheat_field_4x5.json", 4, 5, "templates/projectiles/arrow.json"},
                        {"templates/fields/corn_field_6x8.json", 6, 8, "templates/projectiles/bullet.json"},
                        {"templates/fields/wheat_field_10x10.json", 10, 10, "templates/projectiles/arrow.json"}};
  // Raised by 15 before each use, so the three fields stand at x = -15, 0 and 15.
  float x = -30;
  // One capture spans all three placements, and the check after the loop demands that none of them
  // logged an error.
  Engine::Log::Capture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Field& field = PlaceField(c.path, {x += 15, 0, 30});
    ASSERT_NE(field.arraySpawner.Get(), nullptr);
    EXPECT_EQ(field.arraySpawner.Get()->Count(), glm::vec3(c.x, 1, c.z));
    // One spot per grid cell, for example 4 x 5 = 20. The next two checks want them ready straight
    // after placement, with no time advanced.
    EXPECT_EQ(field.spawnSpots.size(), static_cast<std::size_t>(c.x * c.z));
    EXPECT_EQ(field.GetReadySpots().size(), field.spawnSpots.size());
    EXPECT_TRUE(field.regrown);
    for (const auto& spot : field.spawnSpots) ASSERT_NE(spot.Get()->seed.Get(), nullptr);
    // Follows the chain a cut depends on: the stats name a pool type, its template's root carries
    // the ProjectileContainer, and that names the projectile kind.
    const Quarn::PoolType* pool = field.GetStats()->ProjectileContainerPoolType.Get();
    const auto* crate = pool->objectTemplate.Get()->Root()->GetComponent<ProjectileContainer>();
    EXPECT_EQ(crate->Projectile()->Path(), c.projectile);
    EXPECT_TRUE(field.GetStats()->CutSound);
  }
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST(FieldFiles, ABadFieldFileFailsItsLoadNamingFileAndField) {
  // This test has no FieldScene, so it registers the game's types itself before the first load.
  RegisterGameTypes();
  TestSupport::TempDir data;
  // Both files are well formed but carry no components, so the first two cases fail on what the
  // referenced template lacks, not on a missing or unreadable file.
  data.Write("templates/plain.json", R"({"name": "Plain"})");
  data.Write("assets/plain.pool.json", R"({"poolName": "Plain", "template": "templates/plain.json"})");
  struct Case {
    const char* file;
    const char* text;
    // Starts with the path of the field inside the JSON, and the test compares the whole text, so
    // rewording a loader message means changing it here too.
    const char* message; // after "<file>: "
  };
  const Case cases[] = {
      {"assets/fields/no_kind.json", R"({"ProjectileContainerPoolType": "assets/plain.pool.json"})",
       "/ProjectileContainerPoolType: expected a crate pool whose template's ProjectileContainer names a projectile "
       "kind, found \"assets/plain.pool.json\""},
      {"assets/fields/no_crop.json", R"({"BaseSeed": "templates/plain.json"})",
       "/BaseSeed: expected a crop template with a Seed, a TriggerEnterRelay and a trigger collider on its root, "
       "found \"templates/plain.json\""},
      {"assets/fields/early.json", R"({"RegenTime": -1})",
       "/RegenTime: expected a time of 0 seconds or more, found -1"},
      {"assets/fields/rows.json", R"({"RowRegenDelayMilliseconds": -5})",
       "/RowRegenDelayMilliseconds: expected a delay of 0 milliseconds or more, found -5"},
  };
  // Rooted in the temporary directory, so the relative paths in the cases and inside the JSON
  // resolve to the files written here.
  Engine::Runtime runtime{Engine::RuntimeSettings{data.Path()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    data.Write(c.file, c.text);
    auto loaded = Engine::ResourceStore::Of(runtime).Load<FieldStats>(c.file);
    ASSERT_FALSE(loaded.Ok());
    EXPECT_EQ(loaded.Error(), (data / c.file).string() + ": " + c.message);
  }
  const std::string grid = "templates/zero_grid.json";
  // A zero on one axis leaves no cells (0 x 1 x 5 = 0). This goes through an object template
  // instead of a stats file, so the reported path includes the component's index.
  data.Write(grid, R"({"name": "Field", "components": [{"class": "ArraySpawner", "_count": [0, 1, 5]}]})");
  auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>(grid);
  ASSERT_FALSE(loaded.Ok());
  EXPECT_EQ(loaded.Error(), (data / grid).string() +
                                ": /components/0/_count: expected a grid of at least 1 x 1 x 1, found a list of 3");
}

TEST_F(FieldData, AFieldMissingAPieceLogsOneLineNamingItAndGoesOn) {
  auto noCrop = Stats("wheat");
  // Later cases call Stats("wheat") again and need its crop and pool, so these edits must stay
  // confined to this one object.
  noCrop->BaseSeed = {};
  auto noPool = Stats("wheat");
  noPool->ProjectileContainerPoolType = {};
  struct Case {
    const char* name;
    std::shared_ptr<FieldStats> stats;
    int x, z;
    // False builds the field without an ArraySpawner, the piece Field 4 reports as missing.
    bool layout;
    std::string error;
  };
  const Case cases[] = {
      {"Field 1", nullptr, 2, 2, true,
       "Field on 'Field 1': fieldsStats: expected a FieldStats asset, found none; the field grows nothing"},
      {"Field 2", noCrop, 2, 2, true,
       "Field on 'Field 2': fieldsStats.BaseSeed: expected a crop template, found none; the field grows nothing"},
      {"Field 3", noPool, 2, 2, true,
       "Field on 'Field 3': fieldsStats.ProjectileContainerPoolType: expected a crate pool type, found none; cuts "
       "drop nothing"},
      {"Field 4", Stats("wheat"), 2, 2, false,
       "Field on 'Field 4': arraySpawner: expected an ArraySpawner among the field's children, found none; the field "
       "regrows as one row"},
      {"Field 5", Stats("wheat"), 0, 3, true,
       "Field on 'Field 5': arraySpawner._count: expected a grid of at least 1 x 1 spots, found 0 x 3; the field "
       "regrows as one row"},
  };
  Engine::Transform& cutter = Cutter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened before the field is built, because the error comes during set-up, and renewed per
    // case so that messages do not mix.
    Engine::Log::Capture log;
    Field& field = BuildField(c.name, {0, 0, 20}, c.x, c.z, c.stats, c.layout);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
    // Cutting, waiting and regrowing go on without a crash.
    if (!field.spawnSpots.empty()) Cut(Spot(field, 0), cutter);
    // Waits two seconds beyond the regrowth time; Field 1 has no stats to read it from and gets
    // one second.
    Advance(c.stats ? c.stats->RegenTime + 2 : 1);
    // Without stats or a crop nothing can grow back, so Fields 1 and 2 only have to survive the
    // wait. Field 3 must regrow, since a missing crate pool affects drops alone.
    if (c.stats && c.stats->BaseSeed && !field.spawnSpots.empty()) {
      EXPECT_TRUE(Spot(field, 0).IsReady());
      EXPECT_EQ(field.Regrowths(), 1);
    }
  }
}

TEST_F(FieldData, AChildWithoutASpawnSpotEndsTheSetUpAndTheFieldRegrowsWhatItFound) {
  // Holds back the set-up until EndBatch, so the field finds its layout, spots and root reference
  // already in place.
  scene.BeginBatch();
  Engine::GameObject& object = scene.CreateObject("Broken field");
  object.GetTransform().SetPosition({0, 0, 20}); // away from the squad's members
  auto& field = object.AddComponent<Field>();
  field.fieldsStats = Engine::AssetRef<FieldStats>("test/broken", Stats("wheat"));
  scene.CreateObject("Layout", &object.GetTransform()).AddComponent<ArraySpawner>().SetCount({3, 1, 1});
  Engine::GameObject& spots = scene.CreateObject("Spots", &object.GetTransform());
  scene.CreateObject("Spot 0", &spots.GetTransform()).AddComponent<SpawnSpot>();
  // Set-up stops at this child, so Spot 2 is left out although it has a SpawnSpot. One spot of the
  // three in the 3 x 1 grid remains, which causes the second message.
  scene.CreateObject("Stone", &spots.GetTransform());
  scene.CreateObject("Spot 2", &spots.GetTransform()).AddComponent<SpawnSpot>();
  field.spawnSpotsRoot = Engine::Ref<Engine::GameObject>(&spots);
  // Must be open before EndBatch, which is where the set-up runs and logs.
  Engine::Log::Capture log;
  scene.EndBatch(true);
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{
                "Field on 'Broken field': spawnSpotsRoot: No Spawn Spots ('Stone' has no SpawnSpot); the spots after "
                "it are left out",
                "Field on 'Broken field': spawnSpots: expected the 3 spots of a 3 x 1 grid, found 1; the grid's last "
                "places stay empty"}));
  // Right after set-up the spot is known but not yet ready, and the field counts as not regrown.
  EXPECT_EQ(field.spawnSpots.size(), 1u);
  EXPECT_TRUE(field.GetReadySpots().empty());
  EXPECT_FALSE(field.regrown);
  // Two frames are enough for the single remaining spot to grow, and that counts as exactly one
  // regrowth.
  Frames(2);
  EXPECT_TRUE(field.regrown);
  EXPECT_EQ(field.GetReadySpots().size(), 1u);
  EXPECT_EQ(field.Regrowths(), 1);
}

} // namespace
