/*
 * Sets up overlapping or moving bodies and checks the events that world.Contacts() lists after a
 * step. The list covers just the latest step, so a test reads it after each Step that matters and
 * keeps its own tally over time. Contacts begin and end here through movement, layer changes and
 * shapes switched on or off, whereas removing a shape ends its contact without an event. A test
 * must not assume which body is side a of an event, so sides are picked by comparing body ids.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace Engine;
using namespace Engine::PhysicsTest;

namespace {

constexpr float kDt = 1.0f / 50.0f;

// The last two flags default to false, so the cases without a crowd leave them out.
struct SweepCase {
  const char* name;
  bool moverIsTrigger; // else the static box is the trigger
  bool moverFirst;     // creation order
  bool crowd = false;  // a crowd of static colliders moved every step too, far away
  bool query = false;  // and an overlap query between the moves and the step
};

class TriggerSweep : public ::testing::TestWithParam<SweepCase> {};

// A kinematic sphere (r 0.5) moved through a static unit box, one SetPose per step. The pair
// overlaps while |x| < 1: enter must come in the first step that overlaps, exit in the first step
// that does not (or one later at most), each exactly once.
TEST_P(TriggerSweep, EnterAndExitOnTimeAndOnce) {
  const SweepCase& c = GetParam();
  PhysicsWorld world;
  auto moverDesc =
      Body(BodyKind::Kinematic, {-2.9f, 0, 0}, {ShapeDesc::Sphere(0.5f).Trigger(c.moverIsTrigger).Data(7)});
  auto boxDesc = Body(BodyKind::Static, {0, 0, 0}, {ShapeDesc::Box({1, 1, 1}).Trigger(!c.moverIsTrigger).Data(9)});
  BodyId mover, box;
  if (c.moverFirst) {
    mover = world.CreateBody(moverDesc);
    box = world.CreateBody(boxDesc);
  } else {
    box = world.CreateBody(boxDesc);
    mover = world.CreateBody(moverDesc);
  }

  // Enough moved statics for the world to pair them all in one pass instead of one by one.
  std::vector<BodyId> crowd;
  // The condition includes c.crowd, so the other cases add nothing. i % 20 and i / 20 lay out a
  // grid of 20 by 10 from x = 40, far from the mover, which gets no further than x = 4.35.
  for (int i = 0; c.crowd && i < 200; ++i)
    crowd.push_back(world.CreateBody(
        Body(BodyKind::Static, {40.0f + float(i % 20), 0, float(i / 20)}, {ShapeDesc::Capsule(0.35f, 1.8f)})));

  int enterStep = -1, exitStep = -1, enters = 0, exits = 0, firstInside = -1, firstOutsideAgain = -1;
  std::vector<ShapeRef> found(8);
  for (int step = 0; step < 30; ++step) {
    // In steps of 0.25 from -2.9, step 7 is at -1.15, step 8 at -0.9, step 15 at 0.85 and step 16
    // at 1.1. Enter is therefore due in step 8 and exit in step 16 or 17.
    float x = -2.9f + 0.25f * float(step);
    world.SetPose(mover, {x, 0, 0}, glm::quat(1, 0, 0, 0));
    for (std::size_t i = 0; i < crowd.size(); ++i)
      world.SetPose(crowd[i], {40.0f + float(i % 20) + 0.01f * float(step), 0, float(i / 20)}, glm::quat(1, 0, 0, 0));
    // The result is ignored. What counts is that a query between the moves and the step neither
    // swallows nor repeats an event.
    if (c.query) world.OverlapSphere({0, 0, 0}, 0.1f, LayerMask::Everything(), found);
    world.Step(kDt);
    bool inside = std::abs(x) < 1.0f;
    if (inside && firstInside < 0) firstInside = step;
    if (!inside && firstInside >= 0 && firstOutsideAgain < 0) firstOutsideAgain = step;
    for (const ContactEvent& e : world.Contacts()) {
      ASSERT_TRUE(Involves(e, mover, box));
      EXPECT_TRUE(e.IsTrigger());
      const ShapeRef& moverSide = e.a.body == mover ? e.a : e.b;
      const ShapeRef& boxSide = e.a.body == mover ? e.b : e.a;
      EXPECT_EQ(moverSide.userData, 7u);
      EXPECT_EQ(boxSide.userData, 9u);
      if (e.type == ContactType::TriggerEnter) {
        ++enters;
        enterStep = step;
        EXPECT_GT(e.pointCount, 0);
      } else {
        ++exits;
        exitStep = step;
      }
    }
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(enterStep, firstInside);
  EXPECT_GE(exitStep, firstOutsideAgain);
  EXPECT_LE(exitStep, firstOutsideAgain + 1);
}

// The lambda puts each name into the test's name, so names must be unique and use only letters,
// digits and underscores. The second flag is about the mover, not the trigger: in the third case
// the box is the trigger and is created first, so the flag is false.
INSTANTIATE_TEST_SUITE_P(
    Orders, TriggerSweep,
    ::testing::Values(SweepCase{"KinematicTriggerIntoStaticCollider_TriggerFirst", true, true},
                      SweepCase{"KinematicTriggerIntoStaticCollider_ColliderFirst", true, false},
                      SweepCase{"KinematicColliderIntoStaticTrigger_TriggerFirst", false, false},
                      SweepCase{"KinematicColliderIntoStaticTrigger_ColliderFirst", false, true},
                      SweepCase{"AmongACrowdOfMovedStatics_TriggerMoves", true, true, true},
                      SweepCase{"AmongACrowdOfMovedStatics_ColliderMoves", false, false, true},
                      SweepCase{"AmongACrowdWithAQueryBeforeTheStep_TriggerMoves", true, false, true, true},
                      SweepCase{"AmongACrowdWithAQueryBeforeTheStep_ColliderMoves", false, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, RestingCollisionEntersOnceAndExitsWhenLifted) {
  PhysicsWorld world;
  BodyId ground = world.CreateBody(Body(BodyKind::Static, {0, -0.5f, 0}, {ShapeDesc::Box({20, 1, 20})}));
  BodyId crate = world.CreateBody(Body(BodyKind::Dynamic, {0, 2, 0}, {ShapeDesc::Box({1, 1, 1})}));

  int enters = 0, exits = 0;
  // The fall of 1.5 takes about 0.55 s, or 28 of the 200 steps. For the rest the crate lies still,
  // and neither another enter nor an exit may come.
  for (int step = 0; step < 200; ++step) {
    world.Step(kDt);
    for (const ContactEvent& e : world.Contacts()) {
      ASSERT_TRUE(Involves(e, ground, crate));
      EXPECT_FALSE(e.IsTrigger());
      if (e.type == ContactType::CollisionExit) ++exits;
      if (e.type != ContactType::CollisionEnter) continue;
      ++enters;
      ASSERT_GT(e.pointCount, 0);
      // The normal points from b towards a: towards the crate when the crate is a.
      glm::vec3 towardsCrate = e.a.body == crate ? e.points[0].normal : -e.points[0].normal;
      EXPECT_NEAR(towardsCrate.y, 1.0f, 1e-3f);
      EXPECT_NEAR(e.points[0].point.y, 0.0f, 0.05f);
    }
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 0);
  EXPECT_NEAR(world.Pose(crate).position.y, 0.5f, 0.05f);

  // After this jump the crate is far above the ground for the whole step, so that single step must
  // report the one exit.
  world.SetPose(crate, {0, 10, 0}, glm::quat(1, 0, 0, 0));
  world.Step(kDt);
  EXPECT_EQ(CountEvents(world, ContactType::CollisionExit), 1);
}

struct LayerCase {
  const char* moverLayer;
  const char* otherLayer;
  bool touches;
};

class LayerMatrix : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerMatrix, TriggerContactFollowsTheMatrix) {
  PhysicsSettings settings = GameSettings();
  const LayerCase& c = GetParam();
  PhysicsWorld world(settings);
  world.CreateBody(Body(BodyKind::Static, {0, 0, 0}, {ShapeDesc::Box({1, 1, 1})}, settings.LayerIndex(c.otherLayer)));
  world.CreateBody(
      Body(BodyKind::Kinematic, {0.5f, 0, 0}, {ShapeDesc::Sphere(0.5f).Trigger()}, settings.LayerIndex(c.moverLayer)));
  world.Step(kDt);
  // Every case uses the same overlapping shapes, so a missing enter can come only from the pair of
  // layers.
  EXPECT_EQ(CountEvents(world, ContactType::TriggerEnter), c.touches ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(GameLayers, LayerMatrix,
                         ::testing::Values(LayerCase{"Projectile", "Enemy", true},
                                           LayerCase{"Projectile", "Container", false},
                                           LayerCase{"Player", "Ground", true}, LayerCase{"Player", "Player", false},
                                           LayerCase{"Pickable", "Player", true}, LayerCase{"UI", "Default", false}));

TEST(Contacts, LayerChangedAtRunTimeEndsTheContact) {
  PhysicsWorld world;
  BodyId wall = world.CreateBody(Body(BodyKind::Static, {0, 0, 0}, {ShapeDesc::Box({1, 1, 1})}, 3));
  world.CreateBody(Body(BodyKind::Kinematic, {0.5f, 0, 0}, {ShapeDesc::Sphere(0.5f).Trigger()}, 4));
  world.Step(kDt);
  ASSERT_EQ(CountEvents(world, ContactType::TriggerEnter), 1);
  // Nothing moves in this test. The shapes overlap throughout, and the rule change alone ends the
  // contact and later starts it anew.
  world.SetLayersCollide(3, 4, false);
  world.Step(kDt);
  EXPECT_EQ(CountEvents(world, ContactType::TriggerExit), 1);
  world.SetLayersCollide(3, 4, true);
  world.Step(kDt);
  EXPECT_EQ(CountEvents(world, ContactType::TriggerEnter), 1);
  world.SetLayer(wall, 5);
  world.Step(kDt);
  EXPECT_EQ(CountEvents(world, ContactType::TriggerExit), 0) << "layer 5 still collides with 4";
}

TEST(Contacts, NonDynamicSolidPairsAndCollisionDetectionOffReportNothing) {
  PhysicsWorld world;
  // These three are solid and overlap, but none is dynamic, so no pair among them may report.
  world.CreateBody(Body(BodyKind::Static, {0, 0, 0}, {ShapeDesc::Box({1, 1, 1})}));
  world.CreateBody(Body(BodyKind::Kinematic, {0.5f, 0, 0}, {ShapeDesc::Sphere(0.5f)}));
  world.CreateBody(Body(BodyKind::Static, {0, 0.5f, 0}, {ShapeDesc::Sphere(0.5f)}));
  BodyDesc quiet = Body(BodyKind::Dynamic, {0, 0, 0.5f}, {ShapeDesc::Sphere(0.5f).Trigger()});
  // This trigger overlaps all three bodies, so the switch is what keeps it silent. Without gravity
  // it also stays in place during the steps.
  quiet.detectCollisions = false;
  quiet.useGravity = false;
  world.CreateBody(quiet);
  for (int i = 0; i < 3; ++i) {
    world.Step(kDt);
    EXPECT_TRUE(world.Contacts().empty());
  }
}

TEST(Contacts, DisablingAShapeExitsAndRemovingDropsSilently) {
  PhysicsWorld world;
  BodyId wall = world.CreateBody(Body(BodyKind::Static, {0, 0, 0}, {ShapeDesc::Box({1, 1, 1})}));
  BodyId probe = world.CreateBody(Body(BodyKind::Kinematic, {0.5f, 0, 0}, {ShapeDesc::Sphere(0.5f).Trigger()}));
  world.Step(kDt);
  ASSERT_EQ(CountEvents(world, ContactType::TriggerEnter), 1);
  // A disabled shape stays on the body, so its contact ends with an exit and starts again once it
  // is enabled. RemoveShape further down takes the shape away, and no exit follows.
  world.SetShapeEnabled(probe, 0, false);
  world.Step(kDt);
  EXPECT_EQ(CountEvents(world, ContactType::TriggerExit), 1);
  world.SetShapeEnabled(probe, 0, true);
  world.Step(kDt);
  EXPECT_EQ(CountEvents(world, ContactType::TriggerEnter), 1);
  world.RemoveShape(probe, 0);
  world.Step(kDt);
  EXPECT_TRUE(world.Contacts().empty());
  // The probe has no shape left by now, so destroying the wall has no contact to end.
  world.DestroyBody(wall);
  world.Step(kDt);
  EXPECT_TRUE(world.Contacts().empty());
}

TEST(Contacts, CompoundReportsTheChildThatTouched) {
  PhysicsWorld world;
  BodyId compound = world.CreateBody(
      Body(BodyKind::Static, {0, 0, 0},
           {ShapeDesc::Sphere(0.5f, {-3, 0, 0}).Data(100), ShapeDesc::Box({1, 1, 1}, {3, 0, 0}).Data(101)}));
  BodyId probe = world.CreateBody(Body(BodyKind::Kinematic, {3.5f, 0, 0}, {ShapeDesc::Sphere(0.3f).Trigger()}));
  world.Step(kDt);
  ASSERT_EQ(world.Contacts().size(), 1u);
  const ContactEvent& e = world.Contacts()[0];
  const ShapeRef& side = e.a.body == compound ? e.a : e.b;
  // Shape numbers follow the order of the body's shape list: the sphere is 0 and the box 1.
  EXPECT_EQ(side.shape, 1);
  EXPECT_EQ(side.userData, 101u);
  // Jumps from the box to the sphere, where the centres are 0.5 apart and the radii add up to 0.8.
  // Both events fall in the same step, with the exit ahead of the enter.
  world.SetPose(probe, {-3.5f, 0, 0}, glm::quat(1, 0, 0, 0));
  world.Step(kDt);
  ASSERT_EQ(world.Contacts().size(), 2u);
  EXPECT_EQ(world.Contacts()[0].type, ContactType::TriggerExit);
  const ContactEvent& enter = world.Contacts()[1];
  EXPECT_EQ((enter.a.body == compound ? enter.a : enter.b).userData, 100u);
}

TEST(Contacts, TriggerShapeOfADynamicBodyFollowsItAndSolidShapeStillCollides) {
  PhysicsWorld world;
  BodyId ground = world.CreateBody(Body(BodyKind::Static, {0, -0.5f, 0}, {ShapeDesc::Box({20, 1, 20})}));
  BodyId marker = world.CreateBody(Body(BodyKind::Static, {0, 0.5f, 3}, {ShapeDesc::Box({1, 1, 1})}));
  // The trigger of radius 3 reaches the marker's near face at z = 2.5 once the ball has dropped
  // below about y = 2.7. The solid sphere of radius 0.5 stays clear of it, so the marker's enter
  // proves that the trigger moves with the body.
  BodyId ball = world.CreateBody(
      Body(BodyKind::Dynamic, {0, 6, 0}, {ShapeDesc::Sphere(0.5f), ShapeDesc::Sphere(3.0f).Trigger().Data(5)}));
  bool markerEntered = false, groundHit = false;
  for (int i = 0; i < 150; ++i) {
    world.Step(kDt);
    for (const ContactEvent& e : world.Contacts()) {
      if (e.type == ContactType::TriggerEnter && Involves(e, ball, marker)) markerEntered = true;
      if (e.type == ContactType::CollisionEnter && Involves(e, ball, ground)) groundHit = true;
    }
  }
  EXPECT_TRUE(markerEntered);
  EXPECT_TRUE(groundHit);
  // The ball rests on its solid sphere; held up by the trigger, it would stop at y = 3.
  EXPECT_NEAR(world.Pose(ball).position.y, 0.5f, 0.05f);
}

} // namespace
