/*
 * Drives the component layer of the physics through a live scene: tests place objects with
 * colliders and rigidbodies, let the runtime run frames, then read back transforms, logged contact
 * calls or query answers. All but one test share a fixture that installs physics over the game's
 * data before the test body runs. Contact calls on different objects go into one vector of
 * strings, so their order across objects can be checked as well as their number.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/SceneFile.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "support/TempDir.h"

using namespace Engine;

namespace {

// Logs every contact as "<label>.<call>:<other object's name>".
class ContactLog : public Component {
public:
  // Only the address of the log is kept, so the vector must outlive any call made on the
  // component.
  ContactLog(std::vector<std::string>& log, std::string label) : _log(&log), _label(std::move(label)) {}
  // The name logged is that of the object holding the collider, not of the rigidbody above it: a
  // trigger on Projectile's child Tip is logged as Tip.
  void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other.GetGameObject().Name()); }
  void OnTriggerExit(Collider& other) override { Add("TriggerExit", other.GetGameObject().Name()); }
  void OnCollisionEnter(const Collision& c) override {
    Add("CollisionEnter", c.gameObject->Name());
    lastContacts = int(c.contacts.size());
    // Indexing an empty contact list would be undefined, so lastNormal then keeps its former
    // value, which is zero before the first contact.
    if (!c.contacts.empty()) lastNormal = c.contacts[0].normal;
  }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.gameObject->Name()); }
  int lastContacts = 0;
  glm::vec3 lastNormal{0.0f};

private:
  void Add(const char* call, const std::string& other) { _log->push_back(_label + "." + call + ":" + other); }
  std::vector<std::string>* _log;
  std::string _label;
};

class PhysicsComponents : public ::testing::Test {
protected:
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  std::vector<std::string> log;
  void SetUp() override { Physics::Install(runtime); }
  Scene& S() { return runtime.ActiveScene(); }
  // The box is 1 high and centred at y = -0.5, which puts its top face at y = 0, so heights in the
  // tests can be read as heights above the ground.
  GameObject& Ground() {
    GameObject& ground = S().CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    ground.AddComponent<ContactLog>(log, "ground");
    return ground;
  }
  int Count(const std::string& entry) const { return int(std::count(log.begin(), log.end(), entry)); }
};

// The crate is dropped from y = 3 and rests with its centre at 0.5, half its height above the
// ground's top. A single Enter on each side after 180 frames shows that lying still does not
// repeat the call.
TEST_F(PhysicsComponents, FallingCrateWritesItsTransformAndCollidesOnce) {
  Ground();
  GameObject& crate = S().CreateObject("Crate");
  crate.GetTransform().SetPosition({0, 3, 0});
  crate.AddComponent<Rigidbody>();
  crate.AddComponent<BoxCollider>();
  auto& crateLog = crate.AddComponent<ContactLog>(log, "crate");
  runtime.RunFrames(180);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
  EXPECT_EQ(Count("crate.CollisionEnter:Ground"), 1);
  EXPECT_EQ(Count("ground.CollisionEnter:Crate"), 1);
  EXPECT_GT(crateLog.lastContacts, 0);
  EXPECT_NEAR(crateLog.lastNormal.y, 1.0f, 1e-3f) << "normals point towards the receiver";

  // Moving a dynamic body's transform by hand teleports it.
  crate.GetTransform().SetPosition({0, 10, 0});
  // Three frames leave little time to fall, so a height above 9 shows that the body took over the
  // new position and did not write its old one back.
  runtime.RunFrames(3);
  EXPECT_GT(crate.GetTransform().Position().y, 9.0f);
  EXPECT_EQ(Count("crate.CollisionExit:Ground"), 1);
}

// The trigger sits on a child with no rigidbody of its own, so both the child and the parent
// holding the rigidbody get the call. The wall gets a single call, naming Tip.
TEST_F(PhysicsComponents, KinematicTriggerOnAChildReportsToChildAndRigidbodyObjects) {
  GameObject& wall = S().CreateObject("Wall");
  wall.AddComponent<BoxCollider>();
  wall.AddComponent<ContactLog>(log, "wall");

  GameObject& projectile = S().CreateObject("Projectile");
  projectile.GetTransform().SetPosition({-5, 0, 0});
  projectile.AddComponent<Rigidbody>().SetIsKinematic(true);
  projectile.AddComponent<ContactLog>(log, "body");
  GameObject& tip = S().CreateObject("Tip", &projectile.GetTransform());
  tip.GetTransform().SetLocalPosition({1, 0, 0});
  tip.AddComponent<SphereCollider>().SetIsTrigger(true);
  tip.AddComponent<ContactLog>(log, "tip");

  runtime.RunFrames(2);
  EXPECT_TRUE(log.empty());
  projectile.GetTransform().SetPosition({-1.5f, 0, 0}); // tip at -0.5: touching the wall
  runtime.RunFrames(3);
  // The whole vector is compared, so the order is fixed too: the wall first, then the child, then
  // the rigidbody's object.
  EXPECT_EQ(log,
            (std::vector<std::string>{"wall.TriggerEnter:Tip", "tip.TriggerEnter:Wall", "body.TriggerEnter:Wall"}));
  log.clear();
  projectile.GetTransform().SetPosition({-5, 0, 0});
  runtime.RunFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"wall.TriggerExit:Tip", "tip.TriggerExit:Wall", "body.TriggerExit:Wall"}));
}

TEST_F(PhysicsComponents, QueriesAnswerWithCollidersOnTheObjectsLayers) {
  int enemy = Layers::IndexOf("Enemy");
  ASSERT_GE(enemy, 0) << "the physics scene names the layers from PhysicsSettings.json";
  GameObject& a = S().CreateObject("A");
  a.SetLayer(enemy);
  a.GetTransform().SetPosition({2, 0, 0});
  auto& sphere = a.AddComponent<SphereCollider>();
  GameObject& b = S().CreateObject("B");
  b.GetTransform().SetPosition({-2, 0, 0});
  b.GetTransform().SetLocalScale({2, 2, 2});
  b.AddComponent<CapsuleCollider>();

  std::array<Ref<Collider>, 4> out;
  // No frame has run since the objects were made, so queries must find colliders as soon as they
  // are added.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 5, out), 2);
  ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 5, out, LayerMask::Of(enemy)), 1);
  EXPECT_EQ(out[0].Get(), &sphere);
  std::array<Ref<Collider>, 1> one;
  // Both colliders lie in the box but the buffer has room for one, so the returned count is what
  // was written, not what matched.
  EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {5, 5, 5}, glm::quat(1, 0, 0, 0), one), 1);

  // The capsule is scaled by 2: radius 1 reaches x = -1.
  auto hit = Physics::Raycast({0, 0, 0}, {-1, 0, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 1.0f, 1e-3f);
  EXPECT_EQ(hit->collider.Get()->GetGameObject().Name(), "B");

  // Switching a collider off or on reaches queries at once, whereas the destroyed object is looked
  // for only after a frame.
  sphere.SetEnabled(false);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 5, out), 1);
  sphere.SetEnabled(true);
  Destroy(b);
  runtime.Frame();
  ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 5, out), 1);
  EXPECT_EQ(out[0].Get(), &sphere);
}

// A ray through a row of colliders names each of them, nearest first, on the mask's layers only.
TEST_F(PhysicsComponents, RaycastAllNamesEveryColliderAlongTheRayNearestFirst) {
  const int enemy = Layers::IndexOf("Enemy");
  // The creation order 6, 2, 4 differs from the order along the ray, so the expected names cannot
  // come from insertion order.
  for (int x : {6, 2, 4}) {
    GameObject& object = S().CreateObject("Enemy " + std::to_string(x));
    object.SetLayer(enemy);
    object.GetTransform().SetPosition({float(x), 0, 0});
    object.AddComponent<SphereCollider>().SetRadius(0.5f);
  }
  GameObject& wall = S().CreateObject("Wall");
  wall.GetTransform().SetPosition({3, 0, 0});
  wall.AddComponent<BoxCollider>().SetSize({0.2f, 2, 2});

  std::array<ColliderHit, 8> hits;
  // The direction has length 2, yet the first distance is 1.5, the sphere's near side at 2 - 0.5:
  // distances are in world units, not multiples of the direction. The mask leaves out the wall at
  // x = 3.
  ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {2, 0, 0}, 10, hits, LayerMask::Of(enemy)), 3);
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) names.push_back(hits[std::size_t(i)].collider.Get()->GetGameObject().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Enemy 2", "Enemy 4", "Enemy 6"}));
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 10, hits), 4) << "every layer: the wall too";
  // Enemy 2 is entered at 1.5 and Enemy 4 only at 3.5, past the length of 3.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 3, hits, LayerMask::Of(enemy)), 1) << "up to the length only";
  std::array<ColliderHit, 1> one;
  ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 10, one, LayerMask::Of(enemy)), 1);
  EXPECT_EQ(one[0].collider.Get()->GetGameObject().Name(), "Enemy 2");
}

TEST_F(PhysicsComponents, RawPointerQueriesMatchTheHandlesAndFollowTheActiveScene) {
  GameObject& a = S().CreateObject("A");
  auto& sphere = a.AddComponent<SphereCollider>();
  std::array<Ref<Collider>, 4> refs;
  std::array<Collider*, 4> raw{};
  ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, refs), 1);
  ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, std::span<Collider*>(raw)), 1);
  EXPECT_EQ(refs[0].Get(), &sphere);
  EXPECT_EQ(raw[0], &sphere);
  // A buffer reused for a different answer holds the new colliders.
  GameObject& b = S().CreateObject("B");
  b.GetTransform().SetPosition({10, 0, 0});
  auto& box = b.AddComponent<BoxCollider>();
  // Slot 0 still holds the sphere from the first query, so this fails if an old handle is left in
  // place.
  ASSERT_EQ(Physics::OverlapSphere({10, 0, 0}, 1, refs), 1);
  EXPECT_EQ(refs[0].Get(), &box);
}

// Queries take no scene argument, so they must look up the active one each time. The sphere in the
// first scene is no longer found after the empty scene is loaded, and a box added there is found
// in its turn.
TEST(PhysicsQueries, AskThePhysicsOfWhicheverSceneIsActiveNow) {
  TestSupport::TempDir data;
  data.Write("scenes/empty.json", R"({ "objects": [] })");
  Runtime runtime{RuntimeSettings{data.Path()}};
  SceneFile::Install(runtime);
  Physics::Install(runtime);
  runtime.ActiveScene().CreateObject("A").AddComponent<SphereCollider>();
  std::array<Collider*, 4> raw{};
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, std::span<Collider*>(raw)), 1);
  ASSERT_TRUE(runtime.LoadSceneNow("empty").Ok());
  EXPECT_EQ(&Physics::ActiveScene(), &runtime.ActiveScene().Service<PhysicsScene>());
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, std::span<Collider*>(raw)), 0);
  runtime.ActiveScene().CreateObject("B").AddComponent<BoxCollider>();
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, std::span<Collider*>(raw)), 1);
}

// Attachment is checked with no frame in between, so adding a rigidbody must claim an existing
// collider at once.
TEST_F(PhysicsComponents, RigidbodyAddedLaterTakesTheCollidersAndRemovedGivesThemBack) {
  GameObject& box = S().CreateObject("Box");
  box.GetTransform().SetPosition({0, 5, 0});
  auto& collider = box.AddComponent<BoxCollider>();
  EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
  auto& body = box.AddComponent<Rigidbody>();
  EXPECT_EQ(collider.AttachedRigidbody(), &body);
  runtime.RunFrames(30);
  float fallen = box.GetTransform().Position().y;
  EXPECT_LT(fallen, 4.0f);
  // The height must still equal `fallen` after 30 more frames, so no step may move the box once
  // its body is destroyed. The collider stays behind and still answers queries.
  Destroy(body);
  runtime.RunFrames(30);
  EXPECT_FLOAT_EQ(box.GetTransform().Position().y, fallen);
  EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
  std::array<Ref<Collider>, 2> out;
  EXPECT_EQ(Physics::OverlapSphere({0, fallen, 0}, 0.1f, out), 1);
}

// The two shapes overlap from the start and neither is moved, so it is the layer change alone that
// brings the Enter call.
TEST_F(PhysicsComponents, ObjectLayerChangeAtRunTimeReachesTheBody) {
  int player = Layers::IndexOf("Player");
  GameObject& member = S().CreateObject("Member");
  member.SetLayer(player);
  member.AddComponent<Rigidbody>().SetIsKinematic(true);
  member.AddComponent<CapsuleCollider>();
  member.AddComponent<ContactLog>(log, "member");
  GameObject& other = S().CreateObject("Other");
  other.SetLayer(player);
  other.GetTransform().SetPosition({0.5f, 0, 0});
  other.AddComponent<SphereCollider>().SetIsTrigger(true);
  runtime.RunFrames(3);
  EXPECT_TRUE(log.empty()) << "Player does not touch Player";
  other.SetLayer(Layers::IndexOf("Pickable"));
  runtime.RunFrames(3);
  EXPECT_EQ(Count("member.TriggerEnter:Other"), 1);
}

} // namespace

// Nearest points of each shape, placed, turned and scaled by its transform; inside points are
// their own nearest point.
TEST_F(PhysicsComponents, ClosestPointFollowsTheShapeItsTransformPlaces) {
  GameObject& ball = S().CreateObject("Ball");
  ball.GetTransform().SetPosition({10, 0, 0});
  ball.GetTransform().SetLocalScale(glm::vec3(2));
  auto& sphere = ball.AddComponent<SphereCollider>();
  sphere.SetRadius(0.5f);
  sphere.SetCentre({0, 1, 0}); // world centre (10, 2, 0), radius 1
  GameObject& crate = S().CreateObject("Crate");
  crate.GetTransform().SetPosition({0, 0, 10});
  // A quarter turn about y swaps the box's x and z extents: half sizes 2, 1, 1 become 1, 1, 2 in
  // the world.
  crate.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  auto& box = crate.AddComponent<BoxCollider>();
  box.SetSize({4, 2, 2}); // turned: 2 wide along x, 4 along z
  GameObject& pill = S().CreateObject("Pill");
  pill.GetTransform().SetPosition({-10, 0, 0});
  auto& capsule = pill.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.5f);
  capsule.SetHeight(3); // segment from y -1 to 1
  struct Case {
    const char* name;
    const Collider* collider;
    glm::vec3 from, expected;
  };
  // For the corner case, the turned box spans -1 to 1 in x and y and 8 to 12 in z, so (5, 5, 20)
  // clamps to (1, 1, 12). Above the cap, the segment ends at y = 1 and the radius adds 0.5, giving
  // 1.5.
  const Case cases[] = {
      {"sphere, outside", &sphere, {10, 2, 5}, {10, 2, 1}},
      {"sphere, inside", &sphere, {10, 2.5f, 0}, {10, 2.5f, 0}},
      {"turned box, beside", &box, {5, 0, 10}, {1, 0, 10}},
      {"turned box, beyond its long side", &box, {0, 0, 20}, {0, 0, 12}},
      {"turned box, corner", &box, {5, 5, 20}, {1, 1, 12}},
      {"capsule, beside the segment", &capsule, {-5, 0.5f, 0}, {-9.5f, 0.5f, 0}},
      {"capsule, above its cap", &capsule, {-10, 5, 0}, {-10, 1.5f, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec3 got = c.collider->ClosestPoint(c.from);
    EXPECT_NEAR(glm::length(got - c.expected), 0.0f, 1e-4f)
        << c.name << ": (" << got.x << ", " << got.y << ", " << got.z << ")";
  }
}
