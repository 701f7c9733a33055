// Physics service speed, each case beside its floor: the same Bullet calls made directly,
// without our layer (no handles, events, layer lookups or debug lines).
// Scene: a 60 x 60 ground, 374 static boxes and 125 kinematic spheres moving in circles (500).

#include <array>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "RawBulletWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace Engine;

// With the ground and the 125 spheres this makes the 500 bodies in the benchmark names; change the
// names if the counts change.
constexpr int kStatic = 374;
constexpr int kMoving = 125;
constexpr float kDt = 1.0f / 50.0f;

// Rows of 20, 3 apart. Spot 45 is column 5 of row 2, at x = -13.5, z = -22.5. Height 0.5 rests a
// unit box on the ground's top at y = 0.
glm::vec3 StaticSpot(int i) { return glm::vec3(float(i % 20) * 3.0f - 28.5f, 0.5f, float(i / 20) * 3.0f - 28.5f); }
// Each sphere circles its own grid point at radius 2 and one radian a second, with a phase offset
// of 0.7 per index so they don't move in step. At height 0.7 and radius 0.5 they clear the ground
// by 0.2.
glm::vec3 MovingSpot(int i, float t) {
  float a = float(i) * 0.7f + t;
  return glm::vec3(float(i % 12) * 5.0f - 27.5f + std::cos(a) * 2.0f, 0.7f,
                   float(i / 12) * 5.0f - 27.5f + std::sin(a) * 2.0f);
}

// Builds through our layer the scene that RawScene builds by hand. Box sizes here are full
// lengths, while Bullet's box shapes take half extents, so {60, 1, 60} here equals (30, 0.5, 30)
// there.
struct OurScene {
  PhysicsWorld world;
  std::vector<BodyId> moving;
  explicit OurScene(bool movingAreTriggers = false) {
    BodyDesc ground;
    ground.position = {0, -0.5f, 0};
    ground.shapes = {ShapeDesc::Box({60, 1, 60})};
    world.CreateBody(ground);
    for (int i = 0; i < kStatic; ++i) {
      BodyDesc d;
      d.position = StaticSpot(i);
      d.shapes = {ShapeDesc::Box({1, 1, 1})};
      world.CreateBody(d);
    }
    for (int i = 0; i < kMoving; ++i) {
      BodyDesc d;
      d.kind = BodyKind::Kinematic;
      d.position = MovingSpot(i, 0);
      d.shapes = {ShapeDesc::Sphere(0.5f).Trigger(movingAreTriggers)};
      // Ids are kept in creation order, so moving[i] belongs to MovingSpot(i, t) in StepOurs.
      moving.push_back(world.CreateBody(d));
    }
  }
};

// One shape of each kind is shared by all the bodies that use it. The shapes are members of this
// struct, so they are destroyed before the base world is.
struct RawScene : BenchFloor::RawBulletWorld {
  btBoxShape groundShape{btVector3(30, 0.5f, 30)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  btSphereShape sphereShape{0.5f};
  std::vector<btRigidBody*> moving;

  explicit RawScene(bool movingAreTriggers = false) {
    Add(&groundShape, btVector3(0, -0.5f, 0), false, false);
    for (int i = 0; i < kStatic; ++i) {
      glm::vec3 p = StaticSpot(i);
      Add(&boxShape, btVector3(p.x, p.y, p.z), false, false);
    }
    for (int i = 0; i < kMoving; ++i) {
      glm::vec3 p = MovingSpot(i, 0);
      moving.push_back(Add(&sphereShape, btVector3(p.x, p.y, p.z), true, movingAreTriggers));
    }
  }
  // Takes the bodies out while their shapes still exist. The base destructor calls RemoveAll
  // again, which then finds an empty list.
  ~RawScene() { RemoveAll(); }
  void Step(float t) {
    for (int i = 0; i < kMoving; ++i) {
      glm::vec3 p = MovingSpot(i, t);
      // Writes the pose straight into the body. With forced AABB updates off, Bullet refreshes the
      // bounds of active bodies only, so this works because Add keeps kinematic bodies from
      // sleeping.
      moving[std::size_t(i)]->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
    }
    // Zero substeps makes Bullet take a single step of exactly kDt instead of accumulating time
    // and interpolating.
    world.stepSimulation(kDt, 0, kDt);
  }
};

void StepOurs(benchmark::State& state, bool triggers) {
  OurScene scene(triggers);
  float t = 0;
  std::size_t events = 0;
  for (auto _ : state) {
    // Time advances before the poses are set, so even the first iteration moves the spheres away
    // from their starting spots.
    t += kDt;
    for (int i = 0; i < kMoving; ++i)
      scene.world.SetPose(scene.moving[std::size_t(i)], MovingSpot(i, t), glm::quat(1, 0, 0, 0));
    scene.world.Step(kDt);
    // Reading the contact list is part of the timed work; StepRaw has no counterpart, as it
    // produces no events.
    events += scene.world.Contacts().size();
  }
  state.counters["events/step"] = benchmark::Counter(double(events) / double(state.iterations()));
}

void StepRaw(benchmark::State& state, bool triggers) {
  RawScene scene(triggers);
  float t = 0;
  for (auto _ : state) {
    t += kDt;
    scene.Step(t);
  }
}

void BM_Step500Colliders125Kinematic(benchmark::State& state) { StepOurs(state, false); }
// No body here is dynamic, so RawFilter rejects every pair and the step is mostly moving bodies
// and updating bounds.
void BM_Step500Colliders125Kinematic_Floor(benchmark::State& state) { StepRaw(state, false); }
void BM_Step500Colliders125KinematicTriggers(benchmark::State& state) { StepOurs(state, true); }
// Trigger spheres get past RawFilter, so their overlaps with boxes, ground and one another reach
// collision detection.
void BM_Step500Colliders125KinematicTriggers_Floor(benchmark::State& state) { StepRaw(state, true); }

// Sphere of radius 8 at 100 spots, the way squad members' sensors cast.
void BM_OverlapSphereR8(benchmark::State& state) {
  OurScene scene;
  scene.world.Step(kDt);
  std::array<ShapeRef, 100> buffer;
  int found = 0, i = 0;
  for (auto _ : state) {
    // The query centre cycles through the 125 starting positions of the spheres, and the floor
    // uses the same sequence, so the two hit counters can be compared.
    found += scene.world.OverlapSphere(MovingSpot(i++ % kMoving, 0), 8.0f, LayerMask::Everything(), buffer);
    benchmark::DoNotOptimize(buffer);
  }
  state.counters["hits"] = benchmark::Counter(double(found) / double(state.iterations()));
}

void BM_OverlapSphereR8_Floor(benchmark::State& state) {
  RawScene scene;
  scene.world.stepSimulation(kDt, 0, kDt);
  struct Callback : btBroadphaseAabbCallback {
    btVector3 centre;
    btScalar radius = 8;
    std::array<const btCollisionObject*, 100> out{};
    int count = 0;
    // The broadphase offers whatever overlaps the query's bounding cube; this narrows it to real
    // sphere overlaps. A miss returns before it is counted.
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      btVector3 mn, mx;
      o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
      // Working in the object's local space turns the box test into a clamp along its own axes,
      // whatever its rotation.
      btVector3 local = o->getWorldTransform().invXform(centre);
      btVector3 closest = local;
      // Exact sphere-box / sphere-sphere test, as ours does.
      if (o->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        // Spheres touch when their centres are within the sum of the radii: 8 + 0.5 = 8.5,
        // compared squared as 72.25 to avoid a square root.
        btScalar r = radius + static_cast<const btSphereShape*>(o->getCollisionShape())->getRadius();
        if (local.length2() > r * r) return true;
      } else {
        btVector3 h = static_cast<const btBoxShape*>(o->getCollisionShape())->getHalfExtentsWithMargin();
        // Clamping gives the box point nearest the centre. A local centre of (9, 0.2, 0) clamps to
        // (0.5, 0.2, 0), 8.5 away, so it misses a radius of 8.
        closest.setValue(btClamped(local.x(), -h.x(), h.x()), btClamped(local.y(), -h.y(), h.y()),
                         btClamped(local.z(), -h.z(), h.z()));
        if ((local - closest).length2() > radius * radius) return true;
      }
      // Hits past 100 are dropped and not counted, so `count` never runs beyond the array.
      if (count < int(out.size())) out[std::size_t(count++)] = o;
      return true;
    }
  };
  int found = 0, i = 0;
  for (auto _ : state) {
    Callback cb;
    glm::vec3 c = MovingSpot(i++ % kMoving, 0);
    cb.centre = btVector3(c.x, c.y, c.z);
    scene.broadphase.aabbTest(cb.centre - btVector3(8, 8, 8), cb.centre + btVector3(8, 8, 8), cb);
    found += cb.count;
    benchmark::DoNotOptimize(cb.out);
  }
  state.counters["hits"] = benchmark::Counter(double(found) / double(state.iterations()));
}

void BM_Raycast70m(benchmark::State& state) {
  OurScene scene;
  scene.world.Step(kDt);
  int hits = 0, i = 0;
  for (auto _ : state) {
    // 0.01745 is about one degree in radians, so 360 iterations sweep a full turn.
    float a = float(i++ % 360) * 0.01745f;
    // The ray runs level at the mid-height of the boxes, and 70 takes it past the ground's
    // corners, about 42 away.
    auto hit = scene.world.Raycast({0, 0.5f, 0}, {std::cos(a), 0, std::sin(a)}, 70.0f, LayerMask::Everything());
    hits += hit.has_value();
  }
  state.counters["hit rate"] = benchmark::Counter(double(hits) / double(state.iterations()));
}

void BM_Raycast70m_Floor(benchmark::State& state) {
  RawScene scene;
  scene.world.stepSimulation(kDt, 0, kDt);
  int hits = 0, i = 0;
  for (auto _ : state) {
    float a = float(i++ % 360) * 0.01745f;
    btVector3 from(0, 0.5f, 0), to = from + btVector3(std::cos(a), 0, std::sin(a)) * 70.0f;
    // The callback keeps the closest hit found so far, so each ray needs a new one. Its default
    // filter accepts the group and mask that Add gives each body.
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    scene.world.rayTest(from, to, cb);
    hits += cb.hasHit();
  }
  state.counters["hit rate"] = benchmark::Counter(double(hits) / double(state.iterations()));
}

} // namespace

BENCHMARK(BM_Step500Colliders125Kinematic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step500Colliders125Kinematic_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step500Colliders125KinematicTriggers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step500Colliders125KinematicTriggers_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphereR8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphereR8_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast70m)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast70m_Floor)->Unit(benchmark::kMicrosecond);
