// The ground tile follows the squad's formation on a coarse grid, only on its check frames; the
// ground material is one of the settings' materials, loaded from the shipped material files.

#include "FieldScene.h"

#include "fields/SurfaceGenerator.h"
#include "fields/SurfaceMaterialRandom.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"

#include "utilities/QMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

using namespace FieldsTest;

namespace {

// GoogleTest builds a new fixture for each test, so every test gets its own runtime, scene and
// copy of the settings. That is why the tests may edit settings->groundMaterials without affecting
// one another.
class Ground : public ::testing::Test, public FieldScene {};

TEST_F(Ground, SnappingTakesTheRemainderWithTheSignOfTheCoordinate) {
  SurfaceGenerator tile;
  struct Case {
    glm::vec3 at;
    glm::vec3 snapped;
  };
  // The step is 40 and the remainder is cut off towards zero: 85 leaves 5 and gives 80, while -50
  // leaves -10 and gives -40, where rounding down would give -80. So -30 and -10 both land on 0.
  // The first case also has a height of 3, which must come out as 0.
  const Case cases[] = {{{85, 3, -30}, {80, 0, 0}},   {{-10, 0, 0}, {0, 0, 0}},        {{50, 0, 50}, {40, 0, 40}},
                        {{40, 0, -40}, {40, 0, -40}}, {{-50, 0, 79.9f}, {-40, 0, 40}}, {{0, 0, 0}, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
    const glm::vec3 snapped = tile.SnapCalculate(c.at);
    EXPECT_FLOAT_EQ(snapped.x, c.snapped.x);
    EXPECT_FLOAT_EQ(snapped.y, 0);
    EXPECT_FLOAT_EQ(snapped.z, c.snapped.z);
  }
}

TEST_F(Ground, TheTileMovesOnlyOnItsCheckFrames) {
  Engine::GameObject* made = Engine::Instantiate(Template("templates/fields/ground_tile.json"));
  ASSERT_NE(made, nullptr);
  SurfaceGenerator& tile = *made->GetComponent<SurfaceGenerator>();
  ASSERT_EQ(tile.checkFrames, 4);
  Frames(1);
  // Only x can move the tile here, since z = -30 snaps to 0. This jump to x = 85 puts the snapped
  // spot at 80.
  formation->GetTransform().SetPosition({85, 0, -30});
  std::vector<std::uint64_t> moved;
  glm::vec3 last = made->GetTransform().Position();
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    // Set after the frame, so the next frame is the first to see it. The formation passes x = 120
    // during the loop, which lets the tile move a second time, from 80 to 120, if the second check
    // falls late enough.
    formation->GetTransform().SetPosition({85.0f + static_cast<float>(i) * 10, 0, -30});
    if (made->GetTransform().Position() != last) {
      moved.push_back(Engine::Time::FrameCount());
      last = made->GetTransform().Position();
    }
  }
  // Without this, a tile that never moved would pass the loop below with nothing to check.
  ASSERT_FALSE(moved.empty());
  for (std::uint64_t frame : moved) EXPECT_EQ(frame % 4, 0u);
  // At most once per check: 8 frames hold two checks.
  EXPECT_LE(moved.size(), 2u);
  EXPECT_EQ(made->GetTransform().Position().y, 0);
}

TEST_F(Ground, TheGroundTakesOneOfTheSettingsMaterials) {
  const std::vector<std::string> paths = {"assets/ground/grass.material.json", "assets/ground/meadow.material.json",
                                          "assets/ground/dry_grass.material.json"};
  std::vector<Engine::Material> materials;
  settings->groundMaterials.clear();
  for (const std::string& path : paths) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::Material>(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    // Kept by value in the order of paths, so that an index found in paths also picks the expected
    // material.
    materials.push_back(*loaded.Value());
    settings->groundMaterials.emplace_back(path, loaded.Value());
  }
  // Each tile draws one of the three, and its surface is drawn with exactly that material; over
  // many tiles every one of them comes up.
  std::set<std::string> used;
  // With equal chances, 60 draws miss one of the three materials less than once in a billion runs,
  // so no seed is needed.
  for (int i = 0; i < 60; ++i) {
    Engine::GameObject* made = Engine::Instantiate(Template("templates/fields/ground_tile.json"));
    ASSERT_NE(made, nullptr);
    // Read with no frame run in between: the material must already be chosen when Instantiate
    // returns.
    const auto& chosen = made->GetComponent<SurfaceMaterialRandom>()->currentMaterial;
    ASSERT_TRUE(chosen);
    const auto listed = std::find(paths.begin(), paths.end(), chosen.Path());
    ASSERT_NE(listed, paths.end()) << chosen.Path();
    const Engine::Material& expected = materials[static_cast<std::size_t>(listed - paths.begin())];
    const Engine::MeshRenderer* surface = made->GetComponentInChildren<Engine::MeshRenderer>();
    EXPECT_EQ(surface->material.baseColor, expected.baseColor) << chosen.Path();
    EXPECT_EQ(surface->material.alphaBlend, expected.alphaBlend);
    EXPECT_EQ(surface->material.emission, expected.emission);
    used.insert(chosen.Path());
  }
  EXPECT_EQ(used, std::set<std::string>(paths.begin(), paths.end()));

  settings->groundMaterials.clear();
  // Starts after the 60 tiles, so the exact comparison below covers just the tile made with an
  // empty list.
  Engine::Log::Capture log;
  Engine::GameObject* bare = Engine::Instantiate(Template("templates/fields/ground_tile.json"));
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"SurfaceMaterialRandom on 'Ground tile': "
                                                   "GameplaySettings.groundMaterials: expected at least one material, "
                                                   "found none; the ground keeps its own material"});
}

TEST_F(Ground, EveryGroundMaterialIsEquallyLikely) {
  const std::vector<std::string> paths = {"assets/ground/grass.material.json", "assets/ground/meadow.material.json",
                                          "assets/ground/dry_grass.material.json"};
  settings->groundMaterials.clear();
  for (const std::string& path : paths) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::Material>(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    settings->groundMaterials.emplace_back(path, loaded.Value());
  }
  Quarn::Utilities::QMath::Seed(2027);
  // Equal chances give about 300 each with a standard deviation near 14, so the tolerance of 60 is
  // over four deviations wide, yet 225 and 450 both fall outside it.
  constexpr int kLevels = 900;
  std::map<std::string, int> chosen;
  for (int i = 0; i < kLevels; ++i) {
    Engine::GameObject& ground = scene.CreateObject("Ground " + std::to_string(i));
    // The component is added to a bare object, without the tile template, and its choice is read
    // at once. A path seen for the first time starts from a count of 0.
    ++chosen[ground.AddComponent<SurfaceMaterialRandom>().currentMaterial.Path()];
  }
  // A third each; the ends must not come up half as often as the middle (225 / 450 / 225).
  for (const std::string& path : paths) EXPECT_NEAR(chosen[path], kLevels / 3, 60) << path;
}

} // namespace
