// Sensors and projectiles through the framework and the scene's physics, each beside the raw
// Bullet floor doing the same work in the same run (no scene, no components, no handles).

#include "RawBulletWorld.h"
#include "utilities/SexyOverlap.h"
#include "utilities/TriggerEnterRelay.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Measures sphere sensors and moving triggers twice, once through engine components and once on
// bare Bullet. Both sides take their counts, radii, time step and positions from the constants and
// Spot functions here, so a change to those moves both worlds together and keeps the pairs
// comparable. Each benchmark builds its world before the timed loop and reports a counter that
// shows how much contact the work really produced. The sensor pair reports the same quantity,
// while the projectile pair counts entries on one side and touching pairs on the other.
constexpr int kColliders = 500;
constexpr int kSensors = 100;
constexpr int kProjectiles = 200;
constexpr int kTargets = 300;
constexpr float kSensorRadius = 8.0f;
constexpr float kDt = 1.0f / 50.0f;

// Boxes of 1 m on a 25 x 20 grid 2.4 m apart, over 60 x 48 m.
glm::vec3 ColliderSpot(int i) { return {float(i % 25) * 2.4f - 29.0f, 0.5f, float(i / 25) * 2.4f - 23.0f}; }
// A 10 x 10 grid, 6 m apart in x and 5 m in z, centred on the origin: x runs from -27 to 27 and z
// from -22.5 to 22.5.
glm::vec3 SensorSpot(int i) { return {float(i % 10) * 6.0f - 27.0f, 0.5f, float(i / 10) * 5.0f - 22.5f}; }
// Projectiles fly straight along x and wrap round, 1.4 m above the ground through the targets.
glm::vec3 ProjectileSpot(int i, float t) {
  // Twenty to a row, 3 m apart, moving at 20 m/s, with fmod keeping x from -30 up to but not
  // including 30 for t of zero or more. For i = 25 and t = 2.5 the sum is 15 + 50 = 65, which
  // wraps to 5 and gives x = -25.
  float x = std::fmod(float(i % 20) * 3.0f + t * 20.0f, 60.0f) - 30.0f;
  return {x, 0.7f, float(i / 20) * 5.0f - 23.0f};
}
// Rows lie 3.3 m apart against 5 m for the projectiles, so only some rows meet. Projectile row 3
// at z = -8 passes 0.5 m from target row 5 at z = -7.5, inside the combined radii of 0.6 m; row 0
// at z = -23 is 1 m from its nearest targets and misses.
glm::vec3 TargetSpot(int i) { return {float(i % 20) * 3.0f - 28.5f, 0.8f, float(i / 20) * 3.3f - 24.0f}; }

// --- ours ---------------------------------------------------------------------------------------

struct SensorScene {
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  // Borrowed pointers: the components belong to the runtime's scene and must not be used once it
  // is gone.
  std::vector<Quarn::Utilities::SexyOverlap*> sensors;
  SensorScene() {
    Engine::Physics::Install(runtime);
    Engine::Scene& scene = runtime.ActiveScene();
    for (int i = 0; i < kColliders; ++i) {
      Engine::GameObject& box = scene.CreateObject("Box");
      box.GetTransform().SetPosition(ColliderSpot(i));
      box.AddComponent<Engine::BoxCollider>();
    }
    for (int i = 0; i < kSensors; ++i) {
      Engine::GameObject& object = scene.CreateObject("Sensor");
      object.GetTransform().SetPosition(SensorSpot(i));
      object.AddComponent<Engine::SphereCollider>().SetRadius(kSensorRadius);
      auto& sensor = object.AddComponent<Quarn::Utilities::SexyOverlap>();
      sensor.SetLayer(Engine::LayerMask::Everything());
      // The benchmark calls Cast itself, so automatic casts are switched off to keep them from
      // adding work in the frame below.
      sensor.SetAutoCastInUpdate(false);
      sensors.push_back(&sensor);
    }
    runtime.Frame();
  }
};

void BM_Sensors100Among500(benchmark::State& state) {
  SensorScene scene;
  std::size_t touched = 0;
  for (auto _ : state) {
    for (auto* sensor : scene.sensors) {
      sensor->Cast();
      touched += sensor->AllTouched().size();
    }
  }
  // An average per cast: 10 iterations make 1,000 casts, so 30,000 touches in total would read as
  // 30.
  state.counters["touched/sensor"] = double(touched) / double(state.iterations() * kSensors);
}
BENCHMARK(BM_Sensors100Among500)->Unit(benchmark::kMicrosecond);

struct ProjectileScene {
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  std::vector<Engine::Transform*> projectiles;
  int entries = 0;
  ProjectileScene() {
    Engine::Physics::Install(runtime);
    Engine::Scene& scene = runtime.ActiveScene();
    for (int i = 0; i < kTargets; ++i) {
      Engine::GameObject& target = scene.CreateObject("Target");
      target.GetTransform().SetPosition(TargetSpot(i));
      target.AddComponent<Engine::CapsuleCollider>().SetRadius(0.4f);
    }
    for (int i = 0; i < kProjectiles; ++i) {
      Engine::GameObject& object = scene.CreateObject("Projectile");
      object.GetTransform().SetPosition(ProjectileSpot(i, 0));
      auto& collider = object.AddComponent<Engine::SphereCollider>();
      collider.SetRadius(0.2f);
      collider.SetIsTrigger(true);
      object.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
      auto& relay = object.AddComponent<Quarn::Utilities::TriggerEnterRelay>();
      // The handler captures this, so the struct has to stay at the address where it was
      // constructed while the relay can still fire.
      relay.OnEnter.Subscribe([this](Engine::Transform&, Engine::Transform&) { ++entries; });
      projectiles.push_back(&object.GetTransform());
    }
  }
};

void BM_Projectiles200KinematicTriggers(benchmark::State& state) {
  ProjectileScene scene;
  Engine::PhysicsScene& physics = scene.runtime.ActiveScene().Service<Engine::PhysicsScene>();
  float t = 0;
  for (auto _ : state) {
    t += kDt;
    // All positions are written before the step, so that it tests the projectiles where they are
    // now. Each moves 0.4 m per step, except when it wraps to the far side.
    for (int i = 0; i < kProjectiles; ++i) scene.projectiles[std::size_t(i)]->SetPosition(ProjectileSpot(i, t));
    // Physics is stepped directly instead of through Runtime::Frame, which leaves the rest of a
    // frame out of the timing.
    physics.Step(kDt);
  }
  state.counters["entries/step"] = double(scene.entries) / double(state.iterations());
}
BENCHMARK(BM_Projectiles200KinematicTriggers)->Unit(benchmark::kMicrosecond);

// --- the raw Bullet floor -----------------------------------------------------------------------

struct RawWorld : BenchFloor::RawBulletWorld {
  // Bullet takes half extents, so this is a 1 m cube. The capsule's 1.2 excludes its caps, making
  // it 2 m tall in total. One shape of each kind is shared by all bodies that use it.
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  btCapsuleShape capsule{0.4f, 1.2f};
  btSphereShape sphere{0.2f};
  // Bodies point at the shapes above, and those members are destroyed before the base class is, so
  // the bodies must be removed here first.
  ~RawWorld() { RemoveAll(); }

  btRigidBody* Add(btCollisionShape* shape, glm::vec3 at, bool kinematicTrigger) {
    return RawBulletWorld::Add(shape, btVector3(at.x, at.y, at.z), kinematicTrigger, kinematicTrigger);
  }
};

void BM_Sensors100Among500_Floor(benchmark::State& state) {
  RawWorld raw;
  for (int i = 0; i < kColliders; ++i) raw.Add(&raw.box, ColliderSpot(i), false);
  // With zero substeps Bullet advances by the whole time given in one step, instead of splitting
  // it into fixed ones.
  raw.world.stepSimulation(kDt, 0, kDt);
  // Broadphase query and an exact sphere-box test into a buffer of 100, as a sensor needs.
  struct Callback : btBroadphaseAabbCallback {
    btVector3 centre;
    std::array<const btCollisionObject*, 100> out{};
    int count = 0;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      btVector3 local = o->getWorldTransform().invXform(centre);
      // The cast holds because this world contains nothing but boxes.
      btVector3 h = static_cast<const btBoxShape*>(o->getCollisionShape())->getHalfExtentsWithMargin();
      // Clamping the centre to the box gives the box's nearest point. A centre at local (6.5, 0,
      // 6.5) clamps to (0.5, 0, 0.5), a squared distance of 72 against 64, so that box is rejected
      // although it overlaps the query's bounds.
      btVector3 closest(btClamped(local.x(), -h.x(), h.x()), btClamped(local.y(), -h.y(), h.y()),
                        btClamped(local.z(), -h.z(), h.z()));
      if ((local - closest).length2() > kSensorRadius * kSensorRadius) return true;
      // Hits past the hundredth are dropped and not counted.
      if (count < int(out.size())) out[std::size_t(count++)] = o;
      return true;
    }
  };
  std::size_t touched = 0;
  for (auto _ : state) {
    for (int i = 0; i < kSensors; ++i) {
      // A new callback per sensor starts the count at zero again.
      Callback cb;
      glm::vec3 c = SensorSpot(i);
      cb.centre = btVector3(c.x, c.y, c.z);
      const btVector3 reach(kSensorRadius, kSensorRadius, kSensorRadius);
      raw.broadphase.aabbTest(cb.centre - reach, cb.centre + reach, cb);
      touched += std::size_t(cb.count);
      benchmark::DoNotOptimize(cb.out);
    }
  }
  state.counters["touched/sensor"] = double(touched) / double(state.iterations() * kSensors);
}
BENCHMARK(BM_Sensors100Among500_Floor)->Unit(benchmark::kMicrosecond);

void BM_Projectiles200KinematicTriggers_Floor(benchmark::State& state) {
  RawWorld raw;
  for (int i = 0; i < kTargets; ++i) raw.Add(&raw.capsule, TargetSpot(i), false);
  std::vector<btRigidBody*> projectiles;
  for (int i = 0; i < kProjectiles; ++i) projectiles.push_back(raw.Add(&raw.sphere, ProjectileSpot(i, 0), true));
  float t = 0;
  std::size_t touching = 0;
  for (auto _ : state) {
    t += kDt;
    for (int i = 0; i < kProjectiles; ++i) {
      glm::vec3 p = ProjectileSpot(i, t);
      projectiles[std::size_t(i)]->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
    }
    raw.world.stepSimulation(kDt, 0, kDt);
    // Read the trigger manifolds and clear them, the least a trigger report needs.
    const int manifolds = raw.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
      btPersistentManifold* manifold = raw.dispatcher.getManifoldByIndexInternal(m);
      if (manifold->getNumContacts() > 0) ++touching;
      // Clearing drops the contact points but keeps the manifold in the dispatcher, so the indices
      // of this loop stay valid and the next step counts only what it finds itself.
      manifold->clearManifold();
    }
  }
  // A pair counts in every step it touches, not just on entry: a head-on crossing of 1.2 m at 0.4
  // m per step adds about 3.
  state.counters["touching/step"] = double(touching) / double(state.iterations());
}
BENCHMARK(BM_Projectiles200KinematicTriggers_Floor)->Unit(benchmark::kMicrosecond);

} // namespace
