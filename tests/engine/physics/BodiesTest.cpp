/*
 * Advances a PhysicsWorld in fixed steps and compares velocities and poses with values worked out
 * by hand. The fixture tests look at one influence at a time on spheres that start without gravity
 * or angular drag. The others cover pushing, stale ids, a change of kind and waking from sleep,
 * each in its own world. Effects that build up over time need a Step before they are read, while
 * an impulse shows in the velocity at once.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace Engine;
using namespace Engine::PhysicsTest;

namespace {

constexpr float kDt = 0.02f;

class Floating : public ::testing::Test {
protected:
  PhysicsWorld world;
  BodyId Make(float mass = 2.0f, BodyFreeze freeze = {}) {
    BodyDesc d = Body(BodyKind::Dynamic, {0, 0, 0}, {ShapeDesc::Sphere(0.5f)});
    d.mass = mass;
    // With gravity and angular drag off, a change in velocity or spin comes from what the test
    // applies.
    d.useGravity = false;
    d.angularDrag = 0;
    d.freeze = freeze;
    return world.CreateBody(d);
  }
};

TEST_F(Floating, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expected; // x velocity after one step, mass 2, vector (10, 0, 0), dt 0.02
  };
  // With mass 2 the vector 10 gives 10 / 2 * 0.02 = 0.1 for Force, 10 * 0.02 = 0.2 for
  // Acceleration, 10 / 2 = 5 for Impulse and 10 for VelocityChange. The first two depend on the
  // step length; Force and Impulse depend on the mass.
  const Case cases[] = {{ForceMode::Force, 10.0f / 2 * kDt},
                        {ForceMode::Acceleration, 10.0f * kDt},
                        {ForceMode::Impulse, 10.0f / 2},
                        {ForceMode::VelocityChange, 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    BodyId body = Make();
    world.AddForce(body, {10, 0, 0}, c.mode);
    world.Step(kDt);
    EXPECT_NEAR(world.Velocity(body).x, c.expected, 1e-4f);
    world.Step(kDt);
    EXPECT_NEAR(world.Velocity(body).x, c.expected, 1e-4f) << "forces last one step only";
    world.DestroyBody(body);
  }
}

TEST_F(Floating, TorqueModes) {
  BodyId accel = Make(), change = Make(), force = Make(), impulse = Make();
  world.AddTorque(accel, {0, 10, 0}, ForceMode::Acceleration);
  world.AddTorque(change, {0, 10, 0}, ForceMode::VelocityChange);
  world.AddTorque(force, {0, 10, 0}, ForceMode::Force);
  // A torque of 10 held for 0.02 s equals an impulse of 0.2, so both must give the same spin
  // whatever the sphere's inertia.
  world.AddTorque(impulse, {0, 10 * kDt, 0}, ForceMode::Impulse);
  world.Step(kDt);
  EXPECT_NEAR(world.AngularVelocity(accel).y, 10 * kDt, 1e-4f);
  EXPECT_NEAR(world.AngularVelocity(change).y, 10, 1e-4f);
  // Rules out both spins being zero, which the comparison below would accept.
  EXPECT_GT(world.AngularVelocity(force).y, 0);
  EXPECT_NEAR(world.AngularVelocity(force).y, world.AngularVelocity(impulse).y, 1e-4f);
}

TEST_F(Floating, ExplosionFallsOffLinearlyToTheRadius) {
  struct Case {
    const char* name;
    glm::vec3 position;
    float radius, upwards;
    glm::vec3 expected; // velocity change for force 10, mass 1, impulse mode
  };
  // Lowering the blast centre by 2 turns the push from (2, 0, 0) into the diagonal (2, 2, 0),
  // while the strength still falls off with the unshifted distance, 2 out of 4. The speed is 10 *
  // 0.5 = 5, shared equally: 5 / sqrt(2) = 3.54 on x and on y.
  const float d = 10.0f * 0.5f / std::sqrt(2.0f);
  const Case cases[] = {
      {"half way", {2, 0, 0}, 4, 0, {5, 0, 0}},
      {"a quarter of the way", {0, 0, -1}, 4, 0, {0, 0, -7.5f}},
      {"outside the radius", {4.5f, 0, 0}, 4, 0, {0, 0, 0}},
      {"radius 0 is full strength", {40, 0, 0}, 0, 0, {10, 0, 0}},
      {"upwards modifier lifts", {2, 0, 0}, 4, 2, {d, d, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BodyId body = Make(1.0f);
    world.SetPose(body, c.position, glm::quat(1, 0, 0, 0));
    world.AddExplosionForce(body, 10, {0, 0, 0}, c.radius, c.upwards, ForceMode::Impulse);
    glm::vec3 v = world.Velocity(body);
    EXPECT_NEAR(glm::length(v - c.expected), 0.0f, 1e-4f) << v.x << " " << v.y << " " << v.z;
    world.DestroyBody(body);
  }
}

TEST_F(Floating, FrozenAxesDoNotMove) {
  BodyFreeze freeze;
  freeze.position = {true, false, false};
  freeze.rotation = {false, true, true};
  BodyId body = Make(2.0f, freeze);
  world.SetUseGravity(body, true);
  world.AddForce(body, {3, 0, 4}, ForceMode::VelocityChange);
  // Asks for speed along the locked x axis directly, by a second route beside the force; the body
  // must still not move on x.
  world.SetVelocity(body, world.Velocity(body) + glm::vec3(1, 0, 0));
  world.AddTorque(body, {1, 1, 1}, ForceMode::VelocityChange);
  for (int i = 0; i < 10; ++i) world.Step(kDt);
  glm::vec3 p = world.Pose(body).position;
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_LT(p.y, -0.01f) << "gravity still pulls on y";
  EXPECT_GT(p.z, 0.5f);
  glm::vec3 w = world.AngularVelocity(body);
  EXPECT_NEAR(w.x, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(w.y, 0.0f);
  EXPECT_FLOAT_EQ(w.z, 0.0f);
}

TEST_F(Floating, DragSlowsAndGravitySwitchWorks) {
  BodyId dragged = Make();
  world.SetDrag(dragged, 5);
  world.SetVelocity(dragged, {10, 0, 0});
  world.Step(kDt);
  // Drag 5 over one step takes off 5 * 0.02 = 10 percent, leaving 9 of the 10.
  EXPECT_NEAR(world.Velocity(dragged).x, 10 * (1 - 5 * kDt), 1e-3f);

  BodyId falling = Make();
  world.SetUseGravity(falling, true);
  world.Step(kDt);
  EXPECT_NEAR(world.Velocity(falling).y, -9.81f * kDt, 1e-3f);
  world.SetUseGravity(falling, false);
  world.Step(kDt);
  // Switching gravity off ends the pull but keeps the speed already gained.
  EXPECT_NEAR(world.Velocity(falling).y, -9.81f * kDt, 1e-3f);
}

TEST(Bodies, KinematicPushesDynamicAndIsNotPushed) {
  PhysicsWorld world;
  BodyId pusher = world.CreateBody(Body(BodyKind::Kinematic, {-2, 0.5f, 0}, {ShapeDesc::Box({1, 1, 1})}));
  BodyDesc crate = Body(BodyKind::Dynamic, {0, 0.5f, 0}, {ShapeDesc::Box({1, 1, 1})});
  crate.useGravity = false;
  BodyId box = world.CreateBody(crate);
  for (int i = 1; i <= 60; ++i) {
    world.SetPose(pusher, {-2 + 0.05f * float(i), 0.5f, 0}, glm::quat(1, 0, 0, 0));
    world.Step(kDt);
  }
  EXPECT_FLOAT_EQ(world.Pose(pusher).position.x, 1.0f);
  // The pusher's front face ends at 1 + 0.5 = 1.5, so a crate of half size 0.5 belongs at 2 or
  // beyond; 1.9 allows for a slight overlap.
  EXPECT_GT(world.Pose(box).position.x, 1.9f);
}

TEST(Bodies, StaleIdsAreDetectedAndNeverReachANewBody) {
  PhysicsWorld world;
  BodyId first = world.CreateBody(Body(BodyKind::Static, {0, 0, 0}, {ShapeDesc::Sphere(1)}));
  EXPECT_FALSE(first.IsNull());
  EXPECT_TRUE(world.IsValid(first));
  EXPECT_TRUE(world.DestroyBody(first));
  EXPECT_FALSE(world.IsValid(first));
  EXPECT_FALSE(world.DestroyBody(first));

  BodyId second = world.CreateBody(Body(BodyKind::Static, {0, 0, 0}, {ShapeDesc::Sphere(1)}));
  EXPECT_EQ(second.index, first.index) << "the slot is reused";
  // The slot is the same but the ids differ, so an id holds more than its index. That is what
  // tells an old id from the new body.
  EXPECT_NE(second, first);
  EXPECT_FALSE(world.IsValid(first));
  EXPECT_FALSE(world.DestroyBody(first));
  EXPECT_TRUE(world.IsValid(second));
  EXPECT_EQ(world.BodyCount(), 1u);
  EXPECT_FALSE(world.IsValid(BodyId{}));
  // The death is required only in builds without NDEBUG; with it, the macro merely runs the
  // statement.
  EXPECT_DEBUG_DEATH(world.Pose(first), "stale or null BodyId");
}

TEST(Bodies, KindChangeKeepsPoseAndStartsSimulating) {
  PhysicsWorld world;
  BodyDesc desc = Body(BodyKind::Kinematic, {1, 5, 2}, {ShapeDesc::Capsule(0.5f, 2)});
  BodyId body = world.CreateBody(desc);
  world.Step(kDt);
  EXPECT_FLOAT_EQ(world.Pose(body).position.y, 5.0f);
  world.SetKind(body, BodyKind::Dynamic);
  for (int i = 0; i < 10; ++i) world.Step(kDt);
  EXPECT_LT(world.Pose(body).position.y, 4.9f);
  EXPECT_FLOAT_EQ(world.Pose(body).position.x, 1.0f);
}

// A ball left to fall asleep on a shelf drops once the shelf's shape is switched off or the shelf
// is destroyed; a ball asleep on the ground elsewhere stays asleep where it is.
TEST(Bodies, ABodyAsleepOnAShelfFallsWhenTheShelfGoes) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "shelf destroyed" : "shelf shape switched off");
    PhysicsWorld world;
    world.CreateBody(Body(BodyKind::Static, {0, -0.5f, 0}, {ShapeDesc::Box({40, 1, 40})}));
    BodyId shelf = world.CreateBody(Body(BodyKind::Static, {0, 2, 0}, {ShapeDesc::Box({2, 0.2f, 2})}));
    BodyId ball = world.CreateBody(Body(BodyKind::Dynamic, {0, 2.6f, 0}, {ShapeDesc::Sphere(0.5f)}));
    BodyId far = world.CreateBody(Body(BodyKind::Dynamic, {10, 0.6f, 0}, {ShapeDesc::Sphere(0.5f)}));
    // Six seconds let both balls settle. The shelf's top is at 2 + 0.1 = 2.1, so the ball on it
    // rests at 2.6.
    for (int i = 0; i < 300; ++i) world.Step(kDt);
    ASSERT_NEAR(world.Pose(ball).position.y, 2.6f, 0.05f);
    const float farBefore = world.Pose(far).position.y;
    if (destroy)
      world.DestroyBody(shelf);
    else
      world.SetShapeEnabled(shelf, 0, false);
    for (int i = 0; i < 60; ++i) world.Step(kDt);
    // Falling from 2.6 to 0.5 takes about 0.65 s of the 1.2 s stepped here; a ball that was not
    // woken would still be at 2.6.
    EXPECT_LT(world.Pose(ball).position.y, 1.0f);
    EXPECT_FLOAT_EQ(world.Pose(far).position.y, farBefore);
  }
}

} // namespace
