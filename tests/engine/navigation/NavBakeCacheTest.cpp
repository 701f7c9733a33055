// The process's bake cache: the same input twice bakes once and yields the same mesh; any change
// to settings, triangles or marks bakes afresh; a mesh loaded from the cache switches its areas
// on its own.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavScenes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

using Engine::NavBakeCounts;
using Engine::NavBox;
using Engine::NavMesh;
using Engine::NavMeshBuilder;
using Engine::NavPathStatus;

namespace {

// Bakes and reuses of one build, counted from the cache.
NavBakeCounts CountsOf(const NavMeshBuilder& builder, std::optional<NavMesh>* out = nullptr) {
  const NavBakeCounts before = NavMeshBuilder::BakeCounts();
  auto built = builder.Build();
  EXPECT_TRUE(built.Ok()) << (built.Ok() ? std::string() : built.Error());
  const NavBakeCounts after = NavMeshBuilder::BakeCounts();
  if (built.Ok() && out) out->emplace(std::move(built.Value()));
  return {after.baked - before.baked, after.reused - before.reused};
}

// A ground triangle with a corner at x = `x`, 0, 0.
void AddTriangleAt(NavMeshBuilder& builder, float x) {
  const glm::vec3 corners[] = {{x, 0.0f, 0.0f}, {x, 0.0f, 3.0f}, {3.0f, 0.0f, 0.0f}};
  const uint32_t indices[] = {0, 1, 2};
  builder.AddTriangles(corners, indices);
}

} // namespace

TEST(NavBakeCache, TheSameInputBakesOnceAndLoadsTheSameMesh) {
  NavMeshBuilder::ClearBakeCache();
  std::optional<NavMesh> baked;
  std::optional<NavMesh> reused;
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
  const auto path = reused->FindPath({-5, 0, -5}, {5, 0, -5});
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_EQ(path.corners, baked->FindPath({-5, 0, -5}, {5, 0, -5}).corners);
}

TEST(NavBakeCache, AnyChangeToTheInputBakesAfresh) {
  using Edit = std::function<void(NavMeshBuilder&)>;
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
    NavMeshBuilder::ClearBakeCache();
    NavMeshBuilder before = NavScenes::WallLayout();
    change.before(before);
    EXPECT_EQ(CountsOf(before).baked, 1) << change.what;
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
  closed.SetAreaEnabled(NavScenes::kDoorArea, false);
  std::optional<NavMesh> open;
  EXPECT_EQ(CountsOf(NavScenes::DoorLayout(), &open).reused, 1);
  ASSERT_TRUE(open);
  EXPECT_EQ(closed.FindPath({-5, 0, 0}, {5, 0, 0}).status, NavPathStatus::Partial);
  EXPECT_EQ(open->FindPath({-5, 0, 0}, {5, 0, 0}).status, NavPathStatus::Complete);
}
