// Overlap sensors, rays and the trigger relay on a running scene with real physics.

#include "utilities/QRay.h"
#include "utilities/QRayComponent.h"
#include "utilities/SexyOverlap.h"
#include "utilities/TriggerEnterRelay.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quarn::Utilities::QRay;
using Quarn::Utilities::SexyOverlap;
using Quarn::Utilities::TriggerEnterRelay;

// An empty component that marks the objects a search by type should find.
class Marker : public Engine::Component {};

// A scene with real physics and short builders for colliders and sensors. Physics is installed in
// the constructor body, when the runtime member already exists, so it is there before a test adds
// its first collider.
class SpatialFixture : public ::testing::Test {
protected:
  SpatialFixture() { Engine::Physics::Install(runtime); }

  Engine::GameObject& Sphere(const std::string& name, glm::vec3 position, float radius = 0.5f) {
    Engine::GameObject& object = scene().CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<Engine::SphereCollider>().SetRadius(radius);
    return object;
  }
  Engine::GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size) {
    Engine::GameObject& object = scene().CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<Engine::BoxCollider>().SetSize(size);
    return object;
  }
  // A sensor whose shape is a sphere collider of `radius` on its own object.
  SexyOverlap& Sensor(glm::vec3 position, float radius, int capacity = 100) {
    // The sphere goes on before the sensor, which takes its radius from it. Capacity and layer are
    // set while the sensor is disabled, and it is enabled again once both are in place.
    Engine::GameObject& object = scene().CreateObject("Sensor");
    object.GetTransform().SetPosition(position);
    object.AddComponent<Engine::SphereCollider>().SetRadius(radius);
    auto& sensor = object.AddComponent<SexyOverlap>();
    sensor.SetEnabled(false);
    sensor.SetCollidersCapacity(capacity);
    sensor.SetLayer(Engine::LayerMask::Everything());
    sensor.SetEnabled(true);
    return sensor;
  }
  Engine::Scene& scene() { return runtime.ActiveScene(); }

  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
};

TEST_F(SpatialFixture, SensorTakesItsSphereAndDisablesIt) {
  SexyOverlap& sensor = Sensor({0, 0, 0}, 2.0f);
  auto* own = sensor.GetComponent<Engine::SphereCollider>();
  EXPECT_TRUE(sensor.IsSphere());
  EXPECT_EQ(sensor.Radius(), 2.0f);
  // The collider only lends its shape; the sensor keeps the radius and switches the collider off.
  EXPECT_FALSE(own->IsEnabled());
  // A sensor object whose only collider is its (disabled) shape sees nothing of itself.
  Sphere("Far", {50, 0, 0});
  // Cast answers at once, so these tests need no frame between placing objects and asking what was
  // touched.
  sensor.Cast();
  EXPECT_FALSE(sensor.HasTouch());
  EXPECT_EQ(sensor.Touched(), nullptr);
}

TEST_F(SpatialFixture, OwnObjectCollidersAreNeverReported) {
  SexyOverlap& sensor = Sensor({0, 0, 0}, 3.0f);
  // A second, solid collider on the sensor's own object overlaps the sphere.
  sensor.GetGameObject().AddComponent<Engine::BoxCollider>();
  // The box is enabled and sits inside the sensor's sphere, so it is left out because of the
  // object it belongs to, not because of its state or place.
  sensor.Cast();
  EXPECT_FALSE(sensor.HasTouch());
  EXPECT_TRUE(sensor.AllTouched().empty());

  Engine::GameObject& other = Sphere("Other", {1, 0, 0});
  sensor.Cast();
  ASSERT_TRUE(sensor.HasTouch());
  ASSERT_EQ(sensor.AllTouched().size(), 1u);
  EXPECT_EQ(&sensor.Touched()->GetGameObject(), &other);
}

TEST_F(SpatialFixture, BufferCapacityBoundsWhatACastSees) {
  // Eight small spheres from x = -2 to x = 1.5, all well inside a radius of 5, so capacity alone
  // decides how many are seen.
  for (int i = 0; i < 8; ++i) Sphere("S" + std::to_string(i), {0.5f * static_cast<float>(i) - 2.0f, 0, 0}, 0.2f);
  // A larger buffer sees all 8, one of 3 sees 3, and one of 0 sees none and reports no touch. The
  // sensor's own sphere is disabled and takes up no place in the count.
  for (const auto& [capacity, expected] : std::vector<std::pair<int, std::size_t>>{{100, 8}, {3, 3}, {8, 8}, {0, 0}}) {
    SexyOverlap& sensor = Sensor({0, 0, 0}, 5.0f, capacity);
    sensor.Cast();
    EXPECT_EQ(sensor.AllTouched().size(), expected) << "capacity " << capacity;
    EXPECT_EQ(sensor.HasTouch(), expected > 0) << "capacity " << capacity;
    // Each round builds another sensor at the same spot, so the one just used is switched off
    // first.
    sensor.GetGameObject().SetActive(false);
  }
}

TEST_F(SpatialFixture, RadiusScalesWithLocalXAndCentreFollowsTheTransform) {
  SexyOverlap& sensor = Sensor({0, 0, 0}, 2.0f);
  sensor.GetTransform().SetLocalScale({3, 1, 1});
  // The radius of 2 times a local x scale of 3 gives 6. The sphere at 5.8 with radius 0.1 begins
  // at 5.7, so it is touched now and out of reach once the radius is back to 2.
  EXPECT_FLOAT_EQ(sensor.CastRadius(), 6.0f);
  Engine::GameObject& at5 = Sphere("At5", {5.8f, 0, 0}, 0.1f);
  sensor.Cast();
  ASSERT_TRUE(sensor.HasTouch());
  EXPECT_EQ(&sensor.Touched()->GetGameObject(), &at5);

  sensor.GetTransform().SetLocalScale({1, 3, 3}); // only x counts
  EXPECT_FLOAT_EQ(sensor.CastRadius(), 2.0f);
  sensor.Cast();
  EXPECT_FALSE(sensor.HasTouch());
}

// With no sphere collider on its object the sensor has radius 0 and asks which colliders contain
// its position. "Around" covers the origin; "Beside" spans x from 2 to 4 and doesn't.
TEST_F(SpatialFixture, WithoutASphereTheSensorTestsAPoint) {
  Engine::GameObject& object = scene().CreateObject("Bare");
  auto& sensor = object.AddComponent<SexyOverlap>();
  sensor.SetLayer(Engine::LayerMask::Everything());
  EXPECT_FALSE(sensor.IsSphere());
  EXPECT_EQ(sensor.CastRadius(), 0.0f);
  Sphere("Around", {0, 0, 0}, 1.0f);
  Sphere("Beside", {3, 0, 0}, 1.0f);
  sensor.Cast();
  ASSERT_EQ(sensor.AllTouched().size(), 1u);
  EXPECT_EQ(sensor.Touched()->GetGameObject().Name(), "Around");
}

TEST_F(SpatialFixture, AutoCastRunsOnFramesThatAreMultiplesOfThePeriod) {
  SexyOverlap& sensor = Sensor({0, 0, 0}, 2.0f);
  // The number is a period, not a count of frames left out: with 2, casts fall on frames 2, 4 and
  // so on.
  sensor.SetFramesSkipBetween(2);
  Engine::GameObject& target = Sphere("Target", {1, 0, 0});
  std::vector<std::pair<std::uint64_t, bool>> seen;
  runtime.Frame(); // frame 1: odd, no cast
  seen.emplace_back(runtime.GetTime().frameCount, sensor.HasTouch());
  runtime.Frame(); // frame 2: cast
  seen.emplace_back(runtime.GetTime().frameCount, sensor.HasTouch());
  // The target leaves right after the cast of frame 2, so the touch seen on frame 3 is a kept
  // answer and only the cast on frame 4 drops it.
  target.GetTransform().SetPosition({40, 0, 0});
  runtime.Frame(); // frame 3: keeps frame 2's answer
  seen.emplace_back(runtime.GetTime().frameCount, sensor.HasTouch());
  runtime.Frame(); // frame 4: casts again
  seen.emplace_back(runtime.GetTime().frameCount, sensor.HasTouch());
  EXPECT_EQ(seen, (std::vector<std::pair<std::uint64_t, bool>>{{1, false}, {2, true}, {3, true}, {4, false}}));
}

TEST_F(SpatialFixture, NearestTouchedOfTypeSkipsObjectsWithoutItAndKeepsTheEarlierOnTies) {
  SexyOverlap& sensor = Sensor({0, 0, 0}, 6.0f);
  Sphere("Plain", {0.5f, 0, 0}, 0.2f);
  sensor.Cast();
  ASSERT_TRUE(sensor.HasTouch());
  // Something is touched, but nothing that carries the type, and that gives null rather than the
  // nearest object of another kind.
  EXPECT_EQ(sensor.NearestTouchedOfType<Marker>(glm::vec3(0)), nullptr);

  Engine::GameObject& left = Sphere("Left", {-3, 0, 0}, 0.2f);
  Engine::GameObject& right = Sphere("Right", {3, 0, 0}, 0.2f);
  left.AddComponent<Marker>();
  right.AddComponent<Marker>();
  sensor.Cast();
  ASSERT_EQ(sensor.AllTouched().size(), 3u);
  // Equally far from the origin: the one the physics listed first wins.
  Engine::GameObject* first = nullptr;
  // The order in which physics lists the colliders isn't known beforehand, so the test reads it
  // from the cast and takes the first marked object as the expected winner of the tie.
  for (const auto& ref : sensor.AllTouched())
    if (ref.Get()->GetGameObject().GetComponent<Marker>()) {
      first = &ref.Get()->GetGameObject();
      break;
    }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&sensor.NearestTouchedOfType<Marker>(glm::vec3(0))->GetGameObject(), first);
  // From x = 2 the right sphere is 1 away and the left one 5, so distance is measured from the
  // point passed in, not from the sensor.
  EXPECT_EQ(&sensor.NearestTouchedOfType<Marker>(glm::vec3(2, 0, 0))->GetGameObject(), &right);
  EXPECT_EQ(sensor.NearestTouched(glm::vec3(0.4f, 0, 0))->GetGameObject().Name(), "Plain");

  // Destroyed since the cast: skipped, and the answer moves to the next nearest.
  Engine::Destroy(right);
  runtime.Frame();
  sensor.SetAutoCastInUpdate(false);
  // From x = 2 the left sphere, 5 away, is now the only marked one. The nearer "Plain" is still
  // passed over for want of the type.
  EXPECT_EQ(&sensor.NearestTouchedOfType<Marker>(glm::vec3(2, 0, 0))->GetGameObject(), &left);
}

TEST_F(SpatialFixture, RaysReportDistancesAndFansAverageTheirAngles) {
  Engine::GameObject& origin = scene().CreateObject("Origin");
  Box("Wall", {0, 0, 5}, {10, 2, 1}); // its near face at z = 4.5
  auto hit = QRay::GetForwardHit(origin.GetTransform(), 10.0f, Engine::LayerMask::Everything());
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_EQ(hit->collider.Get()->GetGameObject().Name(), "Wall");
  // The wall begins at 4.5, so a ray of length 4 stops short of it. The next check has the length
  // but a mask of layer 6 alone, which leaves the wall out.
  EXPECT_FALSE(QRay::IsForwardHit(origin.GetTransform(), 4.0f, Engine::LayerMask::Everything()));
  EXPECT_FALSE(QRay::IsForwardHit(origin.GetTransform(), 10.0f, Engine::LayerMask::Of(6)));

  // Ten rays from +Z round towards +X: small boxes at 0 and 36 degrees only.
  Engine::GameObject& fan = scene().CreateObject("Fan");
  // Far from the wall at z = 5, so the fan can reach only its own boxes.
  fan.GetTransform().SetPosition({0, 0, 100});
  for (float degrees : {0.0f, 36.0f}) {
    // Ten rays make a full turn in steps of 36 degrees, so the two angles are the indices 0 and 1.
    // Three units out, neighbouring rays are about 1.85 apart, so a box 0.4 wide is met by one ray
    // only.
    const glm::vec3 direction = QRay::FanDirection({0, 0, 1}, static_cast<int>(degrees / 36.0f), 10);
    Box("Target" + std::to_string(int(degrees)), glm::vec3(0, 0, 100) + direction * 3.0f, glm::vec3(0.4f));
  }
  const auto angle = QRay::GetAverageHitAngle(fan.GetTransform(), {0, 0, 1}, 5.0f, Engine::LayerMask::Everything());
  ASSERT_TRUE(angle.has_value());
  // The average is taken over the rays that hit: (0 + 36) / 2 = 18. The eight that miss don't
  // count.
  EXPECT_FLOAT_EQ(*angle, 18.0f);
  EXPECT_EQ(QRay::GetHitAngular(fan.GetTransform(), {0, 0, 1}, 5.0f, Engine::LayerMask::Everything()).size(), 2u);
  EXPECT_TRUE(QRay::IsHitAngular(fan.GetTransform(), {0, 0, 1}, 5.0f, Engine::LayerMask::Everything()));
  // A length of 1 ends before the boxes, and no hit at all gives an empty result, not an angle of
  // 0.
  EXPECT_FALSE(QRay::GetAverageHitAngle(fan.GetTransform(), {0, 0, 1}, 1.0f, Engine::LayerMask::Everything()));
}

TEST_F(SpatialFixture, RayComponentCastsOnItsSchedule) {
  Box("Wall", {0, 0, 5}, {10, 2, 1});
  Engine::GameObject& object = scene().CreateObject("Eye");
  // This is the component in the outer namespace, which keeps its last hit between casts; the name
  // imported above is the set of static ray functions.
  auto& ray = object.AddComponent<Quarn::QRay>();
  ray.SetDistance(10.0f);
  ray.SetLayer(Engine::LayerMask::Everything());
  runtime.RunFrames(3);
  ASSERT_TRUE(ray.IsHit());
  EXPECT_NEAR(ray.Hit()->distance, 4.5f, 1e-3f);

  // Every third frame only: a hit kept from frame 3 survives frames 4 and 5 after the wall goes.
  ray.SetCheckFramesDelay(3.0f);
  // The wall stays where it is; the object turns its back on it. The next cast must come up empty,
  // so a hit still reported after the turn is one kept from before.
  object.GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  runtime.RunFrames(2); // frames 4, 5 (fixed steps run on most frames)
  EXPECT_TRUE(ray.IsHit());
  // Four more frames leave room for the next scheduled cast even if a frame passes without a fixed
  // step.
  runtime.RunFrames(4); // frame 6 and beyond
  EXPECT_FALSE(ray.IsHit());
}

TEST_F(SpatialFixture, RelayHandsOnEntriesToItsSubscribers) {
  Engine::GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone.GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
  auto& relay = zone.AddComponent<TriggerEnterRelay>();

  // A relay with nobody listening ignores the contact.
  Engine::GameObject& first = scene().CreateObject("First");
  first.GetTransform().SetPosition({0, 5, 0});
  first.AddComponent<Engine::SphereCollider>().SetRadius(0.3f);
  auto& body = first.AddComponent<Engine::Rigidbody>();
  // A kinematic body isn't moved by gravity, so the object is exactly where the test puts it.
  body.SetIsKinematic(true);
  first.GetTransform().SetPosition({0, 0, 0});
  runtime.RunFrames(3);

  std::vector<std::string> calls;
  auto log = [&](Engine::Transform& entering, Engine::Transform& self) {
    calls.push_back(entering.GetGameObject().Name() + ">" + self.GetGameObject().Name());
  };
  // The same handler is subscribed twice, and one entry then calls it twice: each subscription
  // counts on its own.
  relay.OnEnter.Subscribe(log);
  auto second = relay.OnEnter.Subscribe(log);
  // The object is already inside the zone, so it has to leave for a few frames before going back
  // can count as a new entry.
  first.GetTransform().SetPosition({0, 5, 0});
  runtime.RunFrames(3);
  first.GetTransform().SetPosition({0, 0, 0});
  runtime.RunFrames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"First>Zone", "First>Zone"}));

  // The handle removes its own subscription only; the first one, of the same handler, still gets
  // the next entry.
  relay.OnEnter.Unsubscribe(second);
  calls.clear();
  first.GetTransform().SetPosition({0, 5, 0});
  runtime.RunFrames(3);
  first.GetTransform().SetPosition({0, 0, 0});
  runtime.RunFrames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"First>Zone"}));
}

} // namespace
