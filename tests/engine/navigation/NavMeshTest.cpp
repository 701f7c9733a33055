/*
 * Bakes small layouts into navigation meshes and checks path, raycast, reachability and
 * nearest-point queries against distances worked out from the layout. The usual route is a filled
 * builder, then NavScenes::Build, then queries on the mesh. That helper aborts the whole process
 * when a bake fails, so the tests that expect a failure call Build on the builder and inspect its
 * result. Areas are switched on the finished mesh without a new bake, and the queries that follow
 * must respect the switch.
 */
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavScenes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using Engine::NavBox;
using Engine::NavMesh;
using Engine::NavMeshBuilder;
using Engine::NavPathStatus;

namespace {

// Baked heights sit up to one cell height (0.1) above the input geometry.
constexpr float kHeightSlack = 0.12f;

// Measures the full 3D distance, so a height error uses up the same tolerance as a sideways one.
// Returning an AssertionResult lets EXPECT_TRUE print both points and their distance on failure.
testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  const float d = glm::distance(actual, expected);
  if (d <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << d
                                     << " from (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

} // namespace

TEST(NavMesh, FlatGroundBuildsAndPathsAcrossItAreStraight) {
  NavMeshBuilder builder;
  NavScenes::AddGround(builder);
  const NavMesh mesh = NavScenes::Build(builder);

  EXPECT_GT(mesh.PolygonCount(), 0);
  EXPECT_TRUE(Near(mesh.BoundsMin(), {-10.0f, -0.2f, -10.0f}, 0.01f));
  EXPECT_TRUE(Near(mesh.BoundsMax(), {10.0f, 0.0f, 10.0f}, 0.01f));

  const auto path = mesh.FindPath({-8.0f, 0.0f, -8.0f}, {8.0f, 0.0f, 8.0f});
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // Start and end alone make two corners; a third would be a needless bend on open ground.
  ASSERT_EQ(path.corners.size(), 2u);
  EXPECT_TRUE(Near(path.corners.front(), {-8.0f, 0.0f, -8.0f}, 0.15f));
  EXPECT_TRUE(Near(path.corners.back(), {8.0f, 0.0f, 8.0f}, 0.15f));
  EXPECT_NEAR(path.Length(), 16.0f * std::sqrt(2.0f), 0.2f);

  // The agent radius (0.4) is kept clear of the ground's outer edge.
  EXPECT_FALSE(mesh.IsOnMesh({9.9f, 0.0f, 0.0f}, 0.2f));
  // Clearance moves the edge in from 10 to 9.6: the point at 9.9 is 0.3 beyond it, more than the
  // 0.2 allowed, while 9.5 is inside.
  EXPECT_TRUE(mesh.IsOnMesh({9.5f, 0.0f, 0.0f}, 0.2f));
}

TEST(NavMesh, PathGoesRoundAWallAndRaycastStopsAtIt) {
  const NavMesh mesh = NavScenes::Build(NavScenes::WallLayout());
  const glm::vec3 start{-5.0f, 0.0f, 0.0f}, end{5.0f, 0.0f, 0.0f};

  const auto path = mesh.FindPath(start, end);
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GT(path.corners.size(), 2u);
  const float furthestZ =
      std::max_element(path.corners.begin(), path.corners.end(), [](auto& a, auto& b) { return a.z < b.z; })->z;
  EXPECT_GT(furthestZ, 6.0f) << "the path must turn round the wall's end";
  // Even a wall without thickness forces two legs between z = 0 and its end at z = 6, each
  // hypot(5, 6) = 7.81 long. That makes about 15.6, against 10 for the blocked straight line.
  EXPECT_GT(path.Length(), 2.0f * std::hypot(5.0f, 6.0f));
  EXPECT_TRUE(mesh.IsReachable(start, end));

  const auto blocked = mesh.Raycast(start, end);
  EXPECT_TRUE(blocked.hit);
  // Wall face at x = -0.2, less the agent radius 0.4 kept clear; voxels are 0.2.
  EXPECT_NEAR(blocked.position.x, -0.6f, 0.25f);
  // From x = -5 to the stop at -0.6 is 4.4. The normal faces back towards the ray's start, hence
  // -1 on x.
  EXPECT_NEAR(blocked.distance, 4.4f, 0.25f);
  EXPECT_NEAR(blocked.normal.x, -1.0f, 0.05f);

  // At z = 8 the ray passes the wall's end at 6 and the 0.4 kept clear round it. With no hit, the
  // position is the ray's end and the distance its full length.
  const auto open = mesh.Raycast({-5.0f, 0.0f, 8.0f}, {5.0f, 0.0f, 8.0f});
  EXPECT_FALSE(open.hit);
  EXPECT_TRUE(Near(open.position, {5.0f, 0.0f, 8.0f}, kHeightSlack));
  EXPECT_NEAR(open.distance, 10.0f, 0.05f);
}

TEST(NavMesh, ClosedDoorBlocksThePathAndOpeningItRestoresIt) {
  NavMesh mesh = NavScenes::Build(NavScenes::DoorLayout());
  const glm::vec3 west{-5.0f, 0.0f, 0.0f}, east{5.0f, 0.0f, 0.0f};
  // Without polygons carrying the door's id, switching the area would change nothing and the
  // checks below would test nothing.
  ASSERT_GT(mesh.AreaPolygonCount(NavScenes::kDoorArea), 0);
  EXPECT_TRUE(mesh.IsAreaEnabled(NavScenes::kDoorArea));
  EXPECT_TRUE(mesh.IsReachable(west, east));
  EXPECT_FALSE(mesh.Raycast(west, east).hit);

  mesh.SetAreaEnabled(NavScenes::kDoorArea, false);
  EXPECT_FALSE(mesh.IsAreaEnabled(NavScenes::kDoorArea));
  EXPECT_FALSE(mesh.IsReachable(west, east));
  const auto blocked = mesh.FindPath(west, east);
  EXPECT_EQ(blocked.status, NavPathStatus::Partial);
  ASSERT_FALSE(blocked.corners.empty());
  EXPECT_LT(blocked.corners.back().x, -0.2f) << "a partial path ends on the near side";
  EXPECT_TRUE(mesh.Raycast(west, east).hit);
  EXPECT_FALSE(mesh.IsOnMesh({0.0f, 0.0f, 0.0f})) << "a closed doorway is off the mesh";

  mesh.SetAreaEnabled(NavScenes::kDoorArea, true);
  const auto path = mesh.FindPath(west, east);
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_NEAR(path.Length(), 10.0f, 0.3f) << "straight through the doorway again";
}

TEST(NavMesh, NearestPointSnapsOntoTheEnabledMesh) {
  NavMesh mesh = NavScenes::Build(NavScenes::DoorLayout());
  mesh.SetAreaEnabled(NavScenes::kDoorArea, false);
  struct Case {
    const char* what;
    glm::vec3 point;
    bool found;
    glm::vec3 expected; // checked when found
    float tolerance;
  };
  // The wall and edge cases expect the surface left after the agent radius is taken off: 0.2 + 0.4
  // = 0.6 beside the wall, 10 - 0.4 = 9.6 at the edge. From x = 0.1 the eastern side is 0.5 away
  // and the western one 0.7, so the answer is +0.6.
  const Case cases[] = {
      {"above the ground", {3.0f, 1.5f, 2.0f}, true, {3.0f, 0.0f, 2.0f}, kHeightSlack},
      {"just under the ground", {3.0f, -0.3f, 2.0f}, true, {3.0f, 0.0f, 2.0f}, kHeightSlack},
      {"inside the wall", {0.1f, 0.0f, 5.0f}, true, {0.6f, 0.0f, 5.0f}, 0.25f},
      {"off the edge", {9.9f, 0.0f, -3.0f}, true, {9.6f, 0.0f, -3.0f}, 0.25f},
      {"far outside the extents", {30.0f, 0.0f, 0.0f}, false, {}, 0.0f},
      {"high above the extents", {3.0f, 10.0f, 2.0f}, false, {}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto nearest = mesh.NearestPoint(c.point);
    ASSERT_EQ(nearest.has_value(), c.found);
    if (c.found) {
      EXPECT_TRUE(Near(*nearest, c.expected, c.tolerance));
      EXPECT_TRUE(mesh.IsOnMesh(*nearest, 0.01f));
    }
  }
  // Inside a closed doorway the nearest ground is beside it, not in it.
  const auto door = mesh.NearestPoint({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(door.has_value());
  // Both sides are equally near, so only the size of x is checked. The door's mark reaches 0.6
  // either way; 0.5 leaves room for cell rounding.
  EXPECT_GT(std::abs(door->x), 0.5f);
  // Small extents only look nearby.
  EXPECT_FALSE(mesh.NearestPoint({3.0f, 1.5f, 2.0f}, {0.5f, 0.5f, 0.5f}).has_value());
}

TEST(NavMesh, RotatedBoxesCarveAndMarkAlongTheirOwnAxes) {
  const glm::quat yaw45 = glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  NavMeshBuilder builder;
  // The ground itself is a turned square: its corners reach out along the axes.
  builder.AddGroundBox({{0.0f, -0.1f, 0.0f}, {7.0f, 0.1f, 7.0f}, yaw45});
  builder.AddObstacleBox({{0.0f, 1.0f, 0.0f}, {4.0f, 1.0f, 0.3f}, yaw45});
  builder.MarkArea({{3.0f, 0.0f, 3.0f}, {1.5f, 1.0f, 0.5f}, yaw45}, 7);
  NavMesh mesh = NavScenes::Build(builder);

  // A turned square of half size 7 reaches 7 * sqrt(2) = 9.9 along x, or about 9.3 after
  // clearance; an unturned one would end at 7.
  EXPECT_TRUE(mesh.IsOnMesh({9.0f, 0.0f, 0.0f}, kHeightSlack)) << "a corner of the turned ground";
  EXPECT_FALSE(mesh.IsOnMesh({7.0f, 0.0f, 7.0f}, kHeightSlack)) << "outside the turned ground";
  // The diagonal obstacle runs along x = -z (a +45 degree turn about y sends +x to -z).
  EXPECT_FALSE(mesh.IsOnMesh({2.0f, 0.0f, -2.0f}, kHeightSlack));
  EXPECT_TRUE(mesh.IsOnMesh({2.0f, 0.0f, 2.0f}, kHeightSlack));

  ASSERT_GT(mesh.AreaPolygonCount(7), 0);
  // The offset (0.5, -0.5) from the mark's centre lies 0.71 along its long axis, within the half
  // length 1.5. Checking it before the switch shows that the later miss comes from the mark.
  EXPECT_TRUE(mesh.IsOnMesh({3.5f, 0.0f, 2.5f}, kHeightSlack));
  // The point (3.6, 3.6) tested below lies 0.85 across the mark, beyond its half width 0.5 but
  // within the 1.41 of its axis-aligned bounds. Marking by bounds alone would lose it.
  mesh.SetAreaEnabled(7, false);
  EXPECT_FALSE(mesh.IsOnMesh({3.5f, 0.0f, 2.5f}, kHeightSlack)) << "inside the turned mark";
  // Inside the mark's axis-aligned bounds but outside the turned box itself.
  EXPECT_TRUE(mesh.IsOnMesh({3.6f, 0.0f, 3.6f}, kHeightSlack));
  EXPECT_TRUE(mesh.IsOnMesh({0.0f, 0.0f, 4.0f}, kHeightSlack)) << "outside the mark";
}

TEST(NavMesh, TrianglesGivenDirectlyBuildLikeBoxes) {
  // Two triangles of a 12 x 12 floor, wound either way: walkability reads the face normal, so
  // both windings must give ground.
  const glm::vec3 vertices[] = {{-6, 0, -6}, {6, 0, -6}, {6, 0, 6}, {-6, 0, 6}};
  for (const auto& indices : {std::array<uint32_t, 6>{0, 2, 1, 0, 3, 2}, std::array<uint32_t, 6>{0, 1, 2, 0, 2, 3}}) {
    NavMeshBuilder builder;
    builder.AddTriangles(vertices, indices);
    // Called directly because one of the two passes expects an error, on which NavScenes::Build
    // would abort.
    auto result = builder.Build();
    // The second index tells the lists apart. In 0, 2, 1 the edges (12, 0, 12) and (12, 0, 0) have
    // a cross product along +y, so the floor faces up; 0, 1, 2 swaps them and it faces down.
    if (indices[1] == 2) {
      ASSERT_TRUE(result.Ok()) << result.Error();
      EXPECT_TRUE(result->IsReachable({-5, 0, -5}, {5, 0, 5}));
    } else {
      // Wound clockwise seen from above, the floor faces down: nothing is walkable.
      EXPECT_FALSE(result.Ok());
    }
  }
}

TEST(NavMeshBuilder, BadInputFailsWithAClearMessage) {
  struct Case {
    const char* what;
    void (*setup)(NavMeshBuilder&);
    const char* message;
  };
  const Case cases[] = {
      {"no triangles", [](NavMeshBuilder&) {}, "no input triangles"},
      {"zero cell size",
       [](NavMeshBuilder& b) {
         NavScenes::AddGround(b);
         b.Settings().cellSize = 0.0f;
       },
       "cell size must be positive, found 0"},
      {"slope of 90 degrees",
       [](NavMeshBuilder& b) {
         NavScenes::AddGround(b);
         b.Settings().agentMaxSlope = 90.0f;
       },
       "agent max slope must be between 0 and 90 degrees, found 90"},
      {"detail sampling switched off",
       [](NavMeshBuilder& b) {
         NavScenes::AddGround(b);
         b.Settings().detailSampleDistance = 0.0f;
       },
       "detail sample distance must be 1 cell or more, found 0"},
      {"index out of range",
       [](NavMeshBuilder& b) {
         const glm::vec3 v[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
         const uint32_t i[] = {0, 1, 3};
         b.AddTriangles(v, i);
       },
       "triangle index 3 is out of range (3 vertices)"},
      {"indices not in threes",
       [](NavMeshBuilder& b) {
         const glm::vec3 v[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
         const uint32_t i[] = {0, 1};
         b.AddTriangles(v, i);
       },
       "triangle index count 2 is not a multiple of 3"},
      {"area id 0",
       [](NavMeshBuilder& b) {
         NavScenes::AddGround(b);
         b.MarkArea({}, 0);
       },
       "marked area id must be between 1 and 62, found 0"},
      {"area id 63",
       [](NavMeshBuilder& b) {
         NavScenes::AddGround(b);
         b.MarkArea({}, 63);
       },
       "found 63"},
      {"only obstacles",
       [](NavMeshBuilder& b) {
         b.AddObstacleBox({{0, 0, 0}, {5, 0.1f, 5}});
       },
       "no walkable faces"},
      {"ground smaller than the agent",
       [](NavMeshBuilder& b) {
         // A half size of 0.3 is under the agent radius of 0.4, so clearing the edges leaves
         // nothing.
         b.AddGroundBox({{0, 0, 0}, {0.3f, 0.1f, 0.3f}});
       },
       "no walkable surface is left"},
      {"ground covered by an obstacle",
       [](NavMeshBuilder& b) {
         NavScenes::AddGround(b, 6.0f);
         b.AddObstacleBox({{0, 1, 0}, {4, 1, 4}});
       },
       "no walkable surface is left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshBuilder builder;
    c.setup(builder);
    const auto result = builder.Build();
    ASSERT_FALSE(result.Ok());
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(result.Error().rfind("Navigation mesh build failed: ", 0), 0u) << result.Error();
    EXPECT_NE(result.Error().find(c.message), std::string::npos) << result.Error();
  }
}

TEST(NavMeshBuilder, ClearDropsGeometryAndABuilderCanBakeAgain) {
  NavMeshBuilder builder = NavScenes::WallLayout();
  const NavMesh withWall = NavScenes::Build(builder);
  // withWall is queried further down, after the builder has been cleared and baked again, so a
  // mesh must not change with its builder.
  builder.Clear();
  EXPECT_EQ(builder.TriangleCount(), 0u);
  EXPECT_FALSE(builder.Build().Ok());

  NavScenes::AddGround(builder);
  const NavMesh open = NavScenes::Build(builder);
  const glm::vec3 start{-5.0f, 0.0f, 0.0f}, end{5.0f, 0.0f, 0.0f};
  EXPECT_GT(withWall.FindPath(start, end).Length(), 15.0f);
  EXPECT_NEAR(open.FindPath(start, end).Length(), 10.0f, 0.1f) << "the short way once rebuilt";
}
