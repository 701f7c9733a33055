// The process's bake cache: the same input twice bakes once and yields the same mesh; any change
// to settings, triangles or marks bakes afresh; a mesh loaded from the cache switches its areas
// on its own. Bake files: a later process loads the bake, and a file that is damaged or holds
// other input is never used.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavScenes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

using Engine::NavBakeCounts;
using Engine::NavBox;
using Engine::NavMesh;
using Engine::NavMeshBuilder;
using Engine::NavPathStatus;

namespace {

// Bakes and reuses of one build, counted from the cache.
NavBakeCounts CountsOf(const NavMeshBuilder& builder, std::optional<NavMesh>* out = nullptr) {
  // The counts are running totals for the whole process, so only the difference across one Build()
  // belongs to this build. If the totals go from 3 baked to 4, the result says 1.
  const NavBakeCounts before = NavMeshBuilder::BakeCounts();
  auto built = builder.Build();
  EXPECT_TRUE(built.Ok()) << (built.Ok() ? std::string() : built.Error());
  const NavBakeCounts after = NavMeshBuilder::BakeCounts();
  // A failed build leaves `out` empty, so callers assert that it holds a mesh before dereferencing
  // it.
  if (built.Ok() && out) out->emplace(std::move(built.Value()));
  return {after.baked - before.baked, after.reused - before.reused, after.loaded - before.loaded};
}

// A ground triangle with a corner at x = `x`, 0, 0.
void AddTriangleAt(NavMeshBuilder& builder, float x) {
  // The corner order makes the face point up: for x = 0 the edges (0, 0, 3) and (3, 0, 0) have the
  // cross product (0, 9, 0).
  const glm::vec3 corners[] = {{x, 0.0f, 0.0f}, {x, 0.0f, 3.0f}, {3.0f, 0.0f, 0.0f}};
  const uint32_t indices[] = {0, 1, 2};
  builder.AddTriangles(corners, indices);
}

} // namespace

TEST(NavBakeCache, TheSameInputBakesOnceAndLoadsTheSameMesh) {
  // The cache outlives a single test, so a wall layout baked earlier in the process would turn the
  // first build below into a reuse.
  NavMeshBuilder::ClearBakeCache();
  std::optional<NavMesh> baked;
  std::optional<NavMesh> reused;
  // Each call makes its own builder, so the second build can match the first only by the content
  // of its input, not by the builder object.
  const NavBakeCounts first = CountsOf(NavScenes::WallLayout(), &baked);
  const NavBakeCounts second = CountsOf(NavScenes::WallLayout(), &reused);
  EXPECT_EQ(first.baked, 1);
  EXPECT_EQ(first.reused, 0);
  EXPECT_EQ(second.baked, 0);
  EXPECT_EQ(second.reused, 1);
  ASSERT_TRUE(baked && reused);

  EXPECT_EQ(reused->PolygonCount(), baked->PolygonCount());
  EXPECT_EQ(reused->BoundsMin(), baked->BoundsMin());
  EXPECT_EQ(reused->BoundsMax(), baked->BoundsMax());
  // The straight line crosses x = 0 at z = -5, inside the wall, so the path has to turn round the
  // end at z = 6 and the corners compared are more than the two end points.
  const auto path = reused->FindPath({-5, 0, -5}, {5, 0, -5});
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_EQ(path.corners, baked->FindPath({-5, 0, -5}, {5, 0, -5}).corners);
}

TEST(NavBakeCache, AnyChangeToTheInputBakesAfresh) {
  using Edit = std::function<void(NavMeshBuilder&)>;
  // Centre and half extents: x from -0.2 to 0.2, y from 0 to 2, z from 7 to 9. The obstacle case
  // uses this one box on both sides, so only its role differs.
  const NavBox post{{0.0f, 1.0f, 8.0f}, {0.2f, 1.0f, 1.0f}};
  struct Change {
    const char* what;
    Edit before; // on the wall layout, baked first
    Edit after;  // on the wall layout, baked next: must not reuse `before`'s bake
  };
  const Change changes[] = {
      {"a setting", [](NavMeshBuilder&) {}, [](NavMeshBuilder& b) { b.Settings().agentRadius = 0.5f; }},
      {"a box added", [](NavMeshBuilder&) {}, [](NavMeshBuilder& b) { NavScenes::AddWall(b, 7.0f, 8.0f); }},
      {"an obstacle turned ground", [&](NavMeshBuilder& b) { b.AddObstacleBox(post); },
       [&](NavMeshBuilder& b) { b.AddGroundBox(post); }},
      {"a mark", [](NavMeshBuilder&) {},
       [](NavMeshBuilder& b) { b.MarkArea({{3.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f}}, 2); }},
      {"zero turned negative zero", [](NavMeshBuilder& b) { AddTriangleAt(b, 0.0f); },
       [](NavMeshBuilder& b) { AddTriangleAt(b, -0.0f); }},
  };
  for (const Change& change : changes) {
    // Several cases start from the bare wall layout. Without clearing, the second case would reuse
    // the first one's bake and its `before` would count 0 baked.
    NavMeshBuilder::ClearBakeCache();
    NavMeshBuilder before = NavScenes::WallLayout();
    change.before(before);
    EXPECT_EQ(CountsOf(before).baked, 1) << change.what;
    // Starts again from the plain layout, so the two inputs differ only by the edits. The cache is
    // not cleared here, since `before`'s bake must be there to be wrongly reused.
    NavMeshBuilder after = NavScenes::WallLayout();
    change.after(after);
    const NavBakeCounts counts = CountsOf(after);
    EXPECT_EQ(counts.baked, 1) << change.what;
    EXPECT_EQ(counts.reused, 0) << change.what;
  }
}

TEST(NavBakeCache, AMeshFromTheCacheSwitchesItsAreasOnItsOwn) {
  NavMeshBuilder::ClearBakeCache();
  NavMesh closed = NavScenes::Build(NavScenes::DoorLayout());
  // Switched off before the second mesh is taken from the cache, so a switch that leaked into the
  // cached bake would show up in `open`.
  closed.SetAreaEnabled(NavScenes::kDoorArea, false);
  std::optional<NavMesh> open;
  EXPECT_EQ(CountsOf(NavScenes::DoorLayout(), &open).reused, 1);
  ASSERT_TRUE(open);
  // The doorway from z = -1 to 1 is the only gap in the wall, so with its area off the far side
  // cannot be reached.
  EXPECT_EQ(closed.FindPath({-5, 0, 0}, {5, 0, 0}).status, NavPathStatus::Partial);
  EXPECT_EQ(open->FindPath({-5, 0, 0}, {5, 0, 0}).status, NavPathStatus::Complete);
}

namespace {

// A bake folder of the test's own, set for the test's length; the bakes kept in memory are
// dropped at both ends, as a new process would start without them.
class BakeFolder {
public:
  // The random suffix keeps test processes running at the same time out of each other's folders.
  BakeFolder()
      : _path(std::filesystem::temp_directory_path() /
              ("cropfire-navbake-test-" + std::to_string(std::random_device{}()))) {
    NavMeshBuilder::ClearBakeCache();
    NavMeshBuilder::SetBakeCacheFolder(_path);
  }
  ~BakeFolder() {
    // Unset before the folder is deleted, so that later tests do not go on using this path.
    NavMeshBuilder::SetBakeCacheFolder({});
    NavMeshBuilder::ClearBakeCache();
    std::error_code error;
    // The overload with an error code reports failure without throwing a filesystem error, which
    // would end the process if it left a destructor.
    std::filesystem::remove_all(_path, error);
  }
  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A folder that cannot be opened gives an empty list. The order of entries is unspecified, so
    // the tests take front() only after checking that there is exactly one file.
    for (const auto& entry : std::filesystem::directory_iterator(_path, error)) files.push_back(entry.path());
    return files;
  }

private:
  std::filesystem::path _path;
};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::string& content) {
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the next build looks at the file. Zero bytes inside `content` are written too.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

} // namespace

TEST(NavBakeFiles, ALaterProcessLoadsTheBakeAndOtherInputBakesAfresh) {
  const BakeFolder folder;
  std::optional<NavMesh> baked;
  EXPECT_EQ(CountsOf(NavScenes::WallLayout(), &baked).baked, 1);
  ASSERT_EQ(folder.Files().size(), 1u);

  // Drops the bake in memory but leaves the file, so the next build can avoid baking only by
  // loading from the folder.
  NavMeshBuilder::ClearBakeCache();
  std::optional<NavMesh> loaded;
  const NavBakeCounts counts = CountsOf(NavScenes::WallLayout(), &loaded);
  EXPECT_EQ(counts.loaded, 1);
  EXPECT_EQ(counts.baked, 0);
  ASSERT_TRUE(baked && loaded);
  EXPECT_EQ(loaded->PolygonCount(), baked->PolygonCount());
  EXPECT_EQ(loaded->BoundsMin(), baked->BoundsMin());
  EXPECT_EQ(loaded->FindPath({-5, 0, -5}, {5, 0, -5}).corners, baked->FindPath({-5, 0, -5}, {5, 0, -5}).corners);

  NavMeshBuilder::ClearBakeCache();
  NavMeshBuilder wider = NavScenes::WallLayout();
  wider.Settings().agentRadius = 0.5f;
  const NavBakeCounts other = CountsOf(wider);
  EXPECT_EQ(other.baked, 1);
  EXPECT_EQ(other.loaded, 0);
  // The wider agent's bake went into a second file beside the first instead of replacing it.
  EXPECT_EQ(folder.Files().size(), 2u);
}

TEST(NavBakeFiles, AFileCutShortOrHoldingOtherInputIsBakedOver) {
  const BakeFolder folder;
  // Another input of the same size: the wall layout for a wider agent.
  NavMeshBuilder wider = NavScenes::WallLayout();
  wider.Settings().agentRadius = 0.5f;
  (void)CountsOf(wider);
  ASSERT_EQ(folder.Files().size(), 1u);
  const std::string widerFile = ReadAll(folder.Files().front());
  // Removed so that the wall layout's own bake is again the single file, which makes front() below
  // unambiguous.
  std::filesystem::remove(folder.Files().front());
  NavMeshBuilder::ClearBakeCache();
  std::optional<NavMesh> wall;
  (void)CountsOf(NavScenes::WallLayout(), &wall);
  ASSERT_EQ(folder.Files().size(), 1u);
  // Kept as a copy, because the vector returned by Files() is gone after this statement.
  const std::filesystem::path wallPath = folder.Files().front();
  const std::string wallFile = ReadAll(wallPath);

  struct Damage {
    const char* what;
    std::string content;
  };
  const Damage damages[] = {
      {"cut short", wallFile.substr(0, wallFile.size() - 1)},
      {"one byte longer", wallFile + '\0'},
      {"the wider agent's bake under the wall layout's name", widerFile},
      {"empty", std::string()},
  };
  for (const Damage& damage : damages) {
    WriteAll(wallPath, damage.content);
    // Without this the build would be answered from memory and the damaged file would never be
    // read.
    NavMeshBuilder::ClearBakeCache();
    std::optional<NavMesh> again;
    const NavBakeCounts counts = CountsOf(NavScenes::WallLayout(), &again);
    EXPECT_EQ(counts.baked, 1) << damage.what;
    EXPECT_EQ(counts.loaded, 0) << damage.what;
    ASSERT_TRUE(again && wall);
    EXPECT_EQ(again->PolygonCount(), wall->PolygonCount()) << damage.what;
    // Comparing every byte also requires that baking the same input again writes an identical
    // file.
    EXPECT_EQ(ReadAll(wallPath), wallFile) << damage.what << ": the file is baked over";
  }
}
