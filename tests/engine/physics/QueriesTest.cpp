/*
 * Exercises overlap and ray queries directly on a physics world, without components or scenes.
 * Shapes carry a userData number by which many of the tests recognise them; overlaps fill a
 * caller's buffer and return a count, while a single ray returns an optional hit. No test here
 * steps the world, so new bodies, pose changes and shape edits must be visible to the very next
 * query. Two tests cover the debug lines recorded for rays and drawn around shapes.
 */
#include <array>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace Engine;
using namespace Engine::PhysicsTest;

namespace {

glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

struct OverlapCase {
  // Becomes part of the test's name through the generator at the end of the suite, so it must be
  // unique and made of letters and digits.
  const char* name;
  ShapeDesc shape;
  glm::quat bodyRotation;
  bool box; // query with a box (half extents `size`) instead of a sphere
  glm::vec3 centre;
  glm::vec3 size; // sphere: x is the radius
  glm::quat queryRotation;
  bool hits;
};

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

// Each case sits where the broadphase AABBs overlap, so the exact test decides.
TEST_P(Overlap, ExactTestDecides) {
  const OverlapCase& c = GetParam();
  PhysicsWorld world;
  BodyDesc desc = Body(BodyKind::Static, {0, 0, 0}, {c.shape});
  desc.rotation = c.bodyRotation;
  BodyId body = world.CreateBody(desc);
  std::array<ShapeRef, 4> out;
  int n = c.box ? world.OverlapBox(c.centre, c.size, c.queryRotation, LayerMask::Everything(), out)
                : world.OverlapSphere(c.centre, c.size.x, LayerMask::Everything(), out);
  ASSERT_EQ(n, c.hits ? 1 : 0);
  if (n) {
    EXPECT_EQ(out[0].body, body);
  }
}

// glm's quaternion constructor takes w first, so this is the identity, no turn.
const glm::quat kNone(1, 0, 0, 0);
// Sizes bracket the exact distance. A sphere at (1.3, 1.3, 0) is 0.3 * sqrt(2) = 0.424 from the
// box's edge, so radius 0.4 misses and 0.45 hits. Capsule(0.5, 2) is 2 high in total, so its upper
// cap is centred at y = 0.5; the point (0, 1.2, 0.6) is 0.922 from there and 0.422 from the
// surface, between 0.3 and 0.45. A query box of half size 0.5 turned by 45 degrees reaches 0.707,
// enough from 1.6 but not from 1.8.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Overlap,
    ::testing::Values(
        OverlapCase{"SphereNearBoxCornerMisses",
                    ShapeDesc::Box({2, 2, 2}),
                    kNone,
                    false,
                    {1.3f, 1.3f, 0},
                    {0.4f, 0, 0},
                    kNone,
                    false},
        OverlapCase{"SphereAtBoxCornerHits",
                    ShapeDesc::Box({2, 2, 2}),
                    kNone,
                    false,
                    {1.3f, 1.3f, 0},
                    {0.45f, 0, 0},
                    kNone,
                    true},
        OverlapCase{"SphereReachesTurnedBoxCorner",
                    ShapeDesc::Box({2, 2, 2}),
                    AboutY(45),
                    false,
                    {1.5f, 0, 0},
                    {0.1f, 0, 0},
                    kNone,
                    true},
        OverlapCase{"SphereMissesTurnedBoxFace",
                    ShapeDesc::Box({2, 2, 2}),
                    AboutY(45),
                    false,
                    {1.0f, 0, 1.0f},
                    {0.35f, 0, 0},
                    kNone,
                    false},
        OverlapCase{"SphereNearCapsuleCapMisses",
                    ShapeDesc::Capsule(0.5f, 2),
                    kNone,
                    false,
                    {0, 1.2f, 0.6f},
                    {0.3f, 0, 0},
                    kNone,
                    false},
        OverlapCase{"SphereTouchesCapsuleCap",
                    ShapeDesc::Capsule(0.5f, 2),
                    kNone,
                    false,
                    {0, 1.2f, 0.6f},
                    {0.45f, 0, 0},
                    kNone,
                    true},
        OverlapCase{"SphereTouchesSphere",
                    ShapeDesc::Sphere(1, {0, 0, 0}),
                    kNone,
                    false,
                    {1.4f, 0, 0},
                    {0.5f, 0, 0},
                    kNone,
                    true},
        OverlapCase{"SphereOffCentreSphereMisses",
                    ShapeDesc::Sphere(1, {-1, 0, 0}),
                    kNone,
                    false,
                    {0.8f, 0, 0},
                    {0.7f, 0, 0},
                    kNone,
                    false},
        OverlapCase{"TurnedBoxReachesBox",
                    ShapeDesc::Box({2, 2, 2}),
                    kNone,
                    true,
                    {1.6f, 0, 0},
                    {0.5f, 0.5f, 0.5f},
                    AboutY(45),
                    true},
        OverlapCase{"TurnedBoxShortOfBox",
                    ShapeDesc::Box({2, 2, 2}),
                    kNone,
                    true,
                    {1.8f, 0, 0},
                    {0.5f, 0.5f, 0.5f},
                    AboutY(45),
                    false},
        OverlapCase{"BoxMissesSphereFromCorner",
                    ShapeDesc::Sphere(0.5f),
                    kNone,
                    true,
                    {0.8f, 0.8f, 0},
                    {0.4f, 0.4f, 0.4f},
                    kNone,
                    false},
        OverlapCase{
            "BoxTouchesSphere", ShapeDesc::Sphere(0.5f), kNone, true, {0.8f, 0, 0}, {0.4f, 0.4f, 0.4f}, kNone, true},
        OverlapCase{"BoxTouchesCapsuleSide",
                    ShapeDesc::Capsule(0.5f, 2),
                    kNone,
                    true,
                    {0.8f, 0, 0},
                    {0.4f, 0.4f, 0.4f},
                    kNone,
                    true},
        OverlapCase{"BoxMissesCapsuleCap",
                    ShapeDesc::Capsule(0.5f, 2),
                    kNone,
                    true,
                    {0.6f, 1.5f, 0},
                    {0.2f, 0.2f, 0.2f},
                    kNone,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// Four static bodies with userData 1 to 4: the ground with its top at y = 0 on layer 6, and on
// layer 8 a ball, a trigger box and a distant sphere. The last three are centred at y = 1, so a
// level ray at that height meets them and clears the ground.
class QueryScene : public ::testing::Test {
protected:
  PhysicsWorld world;
  BodyId ground, ball, sensor, far;
  void SetUp() override {
    ground = world.CreateBody(Body(BodyKind::Static, {0, -0.5f, 0}, {ShapeDesc::Box({20, 1, 20}).Data(1)}, 6));
    ball = world.CreateBody(Body(BodyKind::Static, {5, 1, 0}, {ShapeDesc::Sphere(1).Data(2)}, 8));
    sensor = world.CreateBody(Body(BodyKind::Static, {-5, 1, 0}, {ShapeDesc::Box({2, 2, 2}).Trigger().Data(3)}, 8));
    far = world.CreateBody(Body(BodyKind::Static, {0, 1, 30}, {ShapeDesc::Sphere(1).Data(4)}, 8));
  }
};

TEST_F(QueryScene, RaysReportPointNormalDistanceAndShape) {
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    float length;
    LayerMask mask;
    bool hits;
    float distance;
    std::uint64_t userData;
    glm::vec3 normal;
  };
  // Distances run to the near surface: the ball at x = 5 with radius 1 is met at 4, the trigger's
  // face at x = -4 likewise, and the sphere at z = 30 at 29. Length and distance are in world
  // units, so a direction of length 3 still gives 5 for the ground.
  const Case cases[] = {
      {"down onto ground", {0, 5, 0}, {0, -1, 0}, 10, LayerMask::Everything(), true, 5, 1, {0, 1, 0}},
      {"direction need not be unit", {0, 5, 0}, {0, -3, 0}, 10, LayerMask::Everything(), true, 5, 1, {0, 1, 0}},
      {"too short", {0, 5, 0}, {0, -1, 0}, 4.9f, LayerMask::Everything(), false, 0, 0, {}},
      {"along x to the ball", {0, 1, 0}, {1, 0, 0}, 70, LayerMask::Everything(), true, 4, 2, {-1, 0, 0}},
      {"ball's layer masked out", {0, 1, 0}, {1, 0, 0}, 70, LayerMask::Of(6), false, 0, 0, {}},
      {"into the trigger box", {0, 1, 0}, {-1, 0, 0}, 70, LayerMask::Everything(), true, 4, 3, {1, 0, 0}},
      {"far sphere at 29", {0, 1, 0}, {0, 0, 1}, 70, LayerMask::Everything(), true, 29, 4, {0, 0, -1}},
      {"starting inside the ball misses it", {5, 1, 0}, {0, 1, 0}, 10, LayerMask::Everything(), false, 0, 0, {}},
      {"zero direction", {0, 1, 0}, {0, 0, 0}, 70, LayerMask::Everything(), false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = world.Raycast(c.origin, c.direction, c.length, c.mask);
    ASSERT_EQ(hit.has_value(), c.hits);
    // Also keeps the zero-direction case away from the normalize below, which would divide by
    // zero.
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit->point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1.0f, 1e-3f);
    EXPECT_EQ(hit->shape.userData, c.userData);
  }
}

// The ray and both overlap volumes meet the trigger box alone, so each answer depends on the
// switch only. It has to take effect on the next query, with no step in between.
TEST_F(QueryScene, TriggersSwitchGovernsRaysAndOverlaps) {
  std::array<ShapeRef, 8> out;
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "queries hit triggers" : "queries skip triggers");
    world.SetQueriesHitTriggers(on);
    auto hit = world.Raycast({0, 1, 0}, {-1, 0, 0}, 70, LayerMask::Everything());
    EXPECT_EQ(hit.has_value(), on);
    int n = world.OverlapSphere({-5, 1, 0}, 0.5f, LayerMask::Everything(), out);
    EXPECT_EQ(n, on ? 1 : 0);
    n = world.OverlapBox({-5, 1, 0}, {0.5f, 0.5f, 0.5f}, glm::quat(1, 0, 0, 0), LayerMask::Everything(), out);
    EXPECT_EQ(n, on ? 1 : 0);
  }
}

TEST_F(QueryScene, OverlapsFilterByLayerMask) {
  std::array<ShapeRef, 8> out;
  // The sphere touches both the ground and the ball, whose centre is 1 above its own, so two
  // shapes match until the mask is narrowed.
  EXPECT_EQ(world.OverlapSphere({5, 0, 0}, 1.5f, LayerMask::Everything(), out), 2);
  ASSERT_EQ(world.OverlapSphere({5, 0, 0}, 1.5f, LayerMask::Of(8), out), 1);
  EXPECT_EQ(out[0].userData, 2u);
  EXPECT_EQ(world.OverlapSphere({5, 0, 0}, 1.5f, LayerMask(), out), 0);
}

TEST(OverlapBuffer, FullBufferDropsExtrasAndReturnsCapacity) {
  PhysicsWorld world;
  // Ten spheres stand at x = 0 to 2.7, all within 5 of the query's centre at 1.35, so capacities 1
  // and 4 cut the result short, 10 just holds it and 16 leaves room.
  for (int i = 0; i < 10; ++i) {
    world.CreateBody(
        Body(BodyKind::Static, {float(i) * 0.3f, 0, 0}, {ShapeDesc::Sphere(0.2f).Data(std::uint64_t(i) + 1)}));
  }
  for (std::size_t capacity : {1u, 4u, 10u, 16u}) {
    SCOPED_TRACE(capacity);
    std::vector<ShapeRef> out(capacity);
    int n = world.OverlapSphere({1.35f, 0, 0}, 5, LayerMask::Everything(), out);
    ASSERT_EQ(n, int(std::min<std::size_t>(capacity, 10)));
    std::vector<std::uint64_t> seen;
    for (int i = 0; i < n; ++i) seen.push_back(out[std::size_t(i)].userData);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "no shape twice";
    EXPECT_EQ(world.OverlapBox({1.35f, 0, 0}, {5, 5, 5}, glm::quat(1, 0, 0, 0), LayerMask::Everything(), out), n);
  }
  // An empty buffer is allowed and gives 0, although spheres are in reach.
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1, LayerMask::Everything(), std::span<ShapeRef>()), 0);
}

TEST(RaycastAll, NearestFirstAndKeepsTheNearestWhenFull) {
  PhysicsWorld world;
  // Spheres of radius 0.5 at 3, 5, 7 and 9 are entered at 2.5, 4.5, 6.5 and 8.5, whatever the
  // order in which they were made.
  for (int i : {7, 3, 5, 9})
    world.CreateBody(Body(BodyKind::Static, {float(i), 0, 0}, {ShapeDesc::Sphere(0.5f).Data(std::uint64_t(i))}));
  std::array<RaycastHit, 8> all;
  ASSERT_EQ(world.RaycastAll({0, 0, 0}, {1, 0, 0}, 70, LayerMask::Everything(), all), 4);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(all[std::size_t(k)].distance, 2.5f + 2.0f * float(k), 1e-3f);
  std::array<RaycastHit, 2> two;
  // The body at 7 is made before those at 3 and 5, so the choice of what fits the buffer must go
  // by distance and not by creation order.
  ASSERT_EQ(world.RaycastAll({0, 0, 0}, {1, 0, 0}, 70, LayerMask::Everything(), two), 2);
  EXPECT_EQ(two[0].shape.userData, 3u);
  EXPECT_EQ(two[1].shape.userData, 5u);
}

TEST(DebugLines, RaysDrawGreenToTheHitAndRedWhenMissing) {
  PhysicsWorld world;
  world.CreateBody(Body(BodyKind::Static, {0, 0, 0}, {ShapeDesc::Box({2, 2, 2})}));
  world.Raycast({-5, 0, 0}, {1, 0, 0}, 10, LayerMask::Everything());
  EXPECT_TRUE(world.DebugLines().empty()) << "recording is off by default";

  world.SetRecordDebugLines(true);
  world.Raycast({-5, 0, 0}, {1, 0, 0}, 10, LayerMask::Everything());
  // This ray passes at y = 5, above the box, so its line runs the full length, from x = -5 by 10
  // to x = 5; the one before it stops at the face at x = -1.
  world.Raycast({-5, 5, 0}, {1, 0, 0}, 10, LayerMask::Everything());
  ASSERT_EQ(world.DebugLines().size(), 2u);
  const DebugLine& hit = world.DebugLines()[0];
  EXPECT_EQ(hit.color, DebugLine::Green);
  EXPECT_NEAR(glm::length(hit.to - glm::vec3(-1, 0, 0)), 0.0f, 1e-3f);
  const DebugLine& miss = world.DebugLines()[1];
  EXPECT_EQ(miss.color, DebugLine::Red);
  EXPECT_NEAR(glm::length(miss.to - glm::vec3(5, 5, 0)), 0.0f, 1e-3f);
  world.ClearDebugLines();
  EXPECT_TRUE(world.DebugLines().empty());
}

// Outlines stand where the body stands now, each shape at its offset, coloured by kind and trigger;
// disabled shapes have none.
TEST(DebugLines, ShapeOutlinesFollowTheBodyAndSkipDisabledShapes) {
  PhysicsWorld world;
  const BodyId body = world.CreateBody(
      Body(BodyKind::Kinematic, {5, 0, 0},
           {ShapeDesc::Box({2, 2, 2}), ShapeDesc::Sphere(0.5f, {0, 3, 0}).Trigger(), ShapeDesc::Capsule(0.5f, 2)}));
  world.CreateBody(Body(BodyKind::Dynamic, {-5, 0, 0}, {ShapeDesc::Sphere(1)}));
  // The capsule would be drawn in the same kinematic colour as the box, so any line of it would
  // upset the distance check or the count of 12.
  world.SetShapeEnabled(body, 2, false);
  // The sphere's offset (0, 3, 0) lies on the axis of the turn, so only the move affects it and
  // its centre becomes (0, 3, 10).
  world.SetPose(body, {0, 0, 10}, AboutY(90));

  std::vector<DebugLine> lines;
  world.AppendShapeOutlines(lines);
  int box = 0, trigger = 0, dynamic = 0;
  for (const DebugLine& line : lines) {
    if (line.color == PhysicsWorld::OutlineColors::Kinematic) {
      ++box;
      // Edge lines end at corners, and each corner of a 2 x 2 x 2 box is sqrt(3) from its centre
      // at any rotation.
      for (glm::vec3 p : {line.from, line.to})
        EXPECT_NEAR(glm::length(p - glm::vec3(0, 0, 10)), std::sqrt(3.0f), 1e-4f);
    } else if (line.color == PhysicsWorld::OutlineColors::Trigger) {
      ++trigger;
      for (glm::vec3 p : {line.from, line.to}) EXPECT_NEAR(glm::length(p - glm::vec3(0, 3, 10)), 0.5f, 1e-4f);
    } else if (line.color == PhysicsWorld::OutlineColors::Dynamic) {
      ++dynamic;
      // Still around its starting place, since the world was not stepped and gravity has not
      // acted.
      for (glm::vec3 p : {line.from, line.to}) EXPECT_NEAR(glm::length(p - glm::vec3(-5, 0, 0)), 1, 1e-4f);
    } else {
      ADD_FAILURE() << "a line of no body's colour";
    }
  }
  EXPECT_EQ(box, 12) << "the box's edges and nothing of the disabled capsule";
  EXPECT_GT(trigger, 0);
  EXPECT_GT(dynamic, 0);
}

TEST(Queries, SeeKinematicMovesAtOnceAndCompoundChildren) {
  PhysicsWorld world;
  BodyId body = world.CreateBody(
      Body(BodyKind::Kinematic, {0, 0, 0},
           {ShapeDesc::Sphere(0.5f, {2, 0, 0}).Data(10), ShapeDesc::Box({1, 1, 1}, {-2, 0, 0}).Data(11)}));
  std::array<ShapeRef, 4> out;
  ASSERT_EQ(world.OverlapSphere({-2, 0, 0}, 0.1f, LayerMask::Everything(), out), 1);
  EXPECT_EQ(out[0].shape, 1);
  EXPECT_EQ(out[0].userData, 11u);
  // Both child shapes move with the body: the box's old place is empty at once, and a ray down
  // from y = 5 at z = 10 meets the sphere's top at 0.5, a distance of 4.5.
  world.SetPose(body, {0, 0, 10}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(world.OverlapSphere({-2, 0, 0}, 0.1f, LayerMask::Everything(), out), 0);
  auto hit = world.Raycast({2, 5, 10}, {0, -1, 0}, 10, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->shape.userData, 10u);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

// A hit names the body (with its generation), the slot and the userData as they are now, after
// shape edits and after a destroyed body's slot in the table is taken by a new one.
TEST(Queries, HitsNameTheShapeAsItIsNow) {
  PhysicsWorld world;
  BodyId gone = world.CreateBody(Body(BodyKind::Static, {0, 0, 0}, {ShapeDesc::Sphere(0.5f).Data(1)}));
  world.DestroyBody(gone);
  BodyId body = world.CreateBody(Body(BodyKind::Static, {0, 0, 0}, {ShapeDesc::Sphere(0.5f).Data(2)}));
  ASSERT_EQ(body.index, gone.index) << "the test needs the freed slot reused";
  std::array<ShapeRef, 4> out;
  // Asks the same place with a sphere and with a box, one writing out[0] and the other out[1], and
  // requires a single equal answer from both. Probes must therefore be placed where just one shape
  // lies.
  auto only = [&](glm::vec3 at) {
    EXPECT_EQ(world.OverlapSphere(at, 0.1f, LayerMask::Everything(), out), 1);
    EXPECT_EQ(world.OverlapBox(at, {0.1f, 0.1f, 0.1f}, glm::quat(1, 0, 0, 0), LayerMask::Everything(),
                               std::span<ShapeRef>(out).subspan(1)),
              1);
    EXPECT_EQ(out[0], out[1]) << "sphere and box queries report alike";
    return out[0];
  };
  EXPECT_EQ(only({0, 0, 0}), (ShapeRef{body, 0, 2}));

  world.SetShapeUserData(body, 0, 3);
  EXPECT_EQ(only({0, 0, 0}), (ShapeRef{body, 0, 3}));
  world.SetShape(body, 0, ShapeDesc::Box({4, 1, 1}).Data(4));
  // The box reaches x = 2 where the old sphere ended at 0.5, so a hit at 1.9 shows the new
  // geometry, and 4 the new userData.
  EXPECT_EQ(only({1.9f, 0, 0}), (ShapeRef{body, 0, 4}));
  // A second shape off the origin makes a compound; the first keeps its ref.
  int second = world.AddShape(body, ShapeDesc::Capsule(0.5f, 2, {0, 0, 5}).Data(5));
  EXPECT_EQ(only({1.9f, 0, 0}), (ShapeRef{body, 0, 4}));
  // The capsule's total height of 2 puts its top at y = 1, just above the probe's centre.
  EXPECT_EQ(only({0, 0.9f, 5}), (ShapeRef{body, second, 5}));
  world.RemoveShape(body, 0);
  EXPECT_EQ(world.OverlapSphere({1.9f, 0, 0}, 0.1f, LayerMask::Everything(), out), 0);
  // Slot 0 was freed by the removal and is handed out again, so a shape index kept across a
  // removal may later name another shape.
  int reused = world.AddShape(body, ShapeDesc::Sphere(0.5f, {0, 0, -5}).Data(6));
  EXPECT_EQ(reused, 0);
  EXPECT_EQ(only({0, 0, -5}), (ShapeRef{body, 0, 6}));
}

} // namespace
