// The navigation surface baking the physics colliders on its layer mask: the level's ground and
// walls, with no NavMeshBox anywhere.

#include "engine/navigation/NavMeshColliderSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr int kGround = 6;
constexpr int kOther = 8;

struct ColliderNavScene : ::testing::Test {
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  Scene& scene = runtime.ActiveScene();
  NavMeshSurface& surface = [this]() -> NavMeshSurface& {
    auto& s = scene.CreateObject("surface").AddComponent<NavMeshSurface>();
    s.SetBakeOnStart(false);
    s.SetLayerMask(LayerMask::Of(kGround));
    return s;
  }();

  // Ground 20 x 20 with its top at y = 0, as a scaled unit box.
  ColliderNavScene() {
    GameObject& ground = Solid("ground", {0, -0.5f, 0}, {1, 1, 1}, kGround);
    ground.GetTransform().SetLocalScale({20, 1, 20});
  }

  GameObject& Solid(const char* name, glm::vec3 position, glm::vec3 size, int layer) {
    GameObject& object = scene.CreateObject(name);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(position);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
  }
  // A wall 2 high and 0.4 thick along x = 0, from z = -10 to 6: the way across runs round z = 6.
  GameObject& Wall(int layer = kGround) { return Solid("wall", {0, 1, -2}, {0.4f, 2, 16}, layer); }

  NavMeshAgent& Agent(glm::vec3 position) {
    GameObject& object = scene.CreateObject("agent");
    object.GetTransform().SetPosition(position);
    auto& agent = object.AddComponent<NavMeshAgent>();
    agent.SetRadius(0.4f);
    return agent;
  }
  template <typename Done> int RunUntil(float seconds, Done done) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      runtime.Frame(1.0 / 60.0);
      if (done()) return i + 1;
    }
    return -1;
  }
};

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

TEST_F(ColliderNavScene, OnlySolidStillCollidersOnTheMaskJoinTheBake) {
  Wall();
  Solid("elsewhere", {5, 1, 5}, {1, 2, 1}, kOther);
  GameObject& zone = Solid("zone", {-5, 1, 5}, {2, 2, 2}, kGround);
  zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
  GameObject& crate = Solid("crate", {-5, 3, -5}, {1, 1, 1}, kGround);
  crate.AddComponent<Rigidbody>();
  GameObject& lift = Solid("lift", {5, 0.5f, -5}, {2, 1, 2}, kGround);
  lift.AddComponent<Rigidbody>().SetIsKinematic(true);
  GameObject& ball = scene.CreateObject("ball");
  ball.SetLayer(kGround);
  ball.AddComponent<SphereCollider>();

  NavMeshBuilder builder;
  // ground, wall, kinematic lift and the sphere (as its bounding box); not the trigger, the
  // dynamic crate or the collider on another layer.
  EXPECT_EQ(NavMeshColliderSource::AddTo(builder, scene, LayerMask::Of(kGround)), 4);
  EXPECT_EQ(builder.TriangleCount(), 4u * 12u);
  ASSERT_TRUE(surface.BuildNavMesh().Ok());
  EXPECT_TRUE(surface.Mesh()->IsOnMesh({-5, 0, 5}));  // under the trigger: still ground
  EXPECT_TRUE(surface.Mesh()->IsOnMesh({5, 0, 5}));   // another layer's box carves nothing
  EXPECT_FALSE(surface.Mesh()->IsOnMesh({0, 0, -5})); // inside the wall
}

TEST_F(ColliderNavScene, AgentWalksRoundTheWallThenTakesTheShortWayAfterItGoesAndTheSurfaceRebuilds) {
  GameObject& wall = Wall();
  ASSERT_TRUE(surface.BuildNavMesh().Ok());
  NavMeshAgent& agent = Agent({-3, 0, 0});
  const glm::vec3 goal{3, 0, 0};
  ASSERT_TRUE(agent.SetDestination(goal));
  runtime.Frame(1.0 / 60.0);
  const std::vector<glm::vec3> corners = agent.PathCorners();
  ASSERT_GE(corners.size(), 2u);
  bool roundTheEnd = false;
  for (const glm::vec3& corner : corners) roundTheEnd = roundTheEnd || corner.z > 5.5f;
  EXPECT_TRUE(roundTheEnd) << "the path must go round the wall's end at z = 6";
  EXPECT_GT(agent.RemainingDistance(), 14.0f);
  const int frames = RunUntil(15.0f, [&] { return Flat(agent.GetTransform().Position(), goal) < 0.5f; });
  EXPECT_GT(frames, 0) << "the agent never arrived";

  Destroy(wall);
  runtime.Frame(1.0 / 60.0);
  ASSERT_TRUE(surface.BuildNavMesh().Ok());
  const glm::vec3 back{-3, 0, 0};
  ASSERT_TRUE(agent.SetDestination(back));
  runtime.Frame(1.0 / 60.0);
  EXPECT_LT(agent.RemainingDistance(), 6.5f);
  EXPECT_GT(RunUntil(5.0f, [&] { return Flat(agent.GetTransform().Position(), back) < 0.5f; }), 0);
}

TEST_F(ColliderNavScene, CollidersCanBeLeftOut) {
  surface.SetUseColliders(false);
  EXPECT_EQ(surface.CollectSources().TriangleCount(), 0u);
  EXPECT_FALSE(surface.BuildNavMesh().Ok());
}

} // namespace
