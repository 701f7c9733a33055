/*
 * Tests the navigation components inside a running scene, where the surface bakes the mesh, the
 * agents join the crowd and each frame carries their movement over to their transforms. The
 * fixture builds a ground and a surface; tests add walls, doors and agents, then run frames. The
 * mesh is baked during the first frame, so nearly every test runs one before it sets a
 * destination. Changes made between frames, such as moved transforms, disabled components and
 * switched areas, are followed by checks that agents stay on the mesh and keep their paths. The
 * last test only checks that the components can be created by name.
 */
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBox.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavigationTypes.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Runtime.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A 20 x 20 ground, the navigation surface and helpers to add walls, doors and agents.
struct NavScene : ::testing::Test {
  // The order of these members matters: the scene comes from the runtime and the surface is
  // created in the scene, and members are initialised in the order they are declared.
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  Scene& scene = runtime.ActiveScene();
  NavMeshSurface& surface = scene.CreateObject("surface").AddComponent<NavMeshSurface>();

  // The box is 0.2 high and centred at y -0.1, so its top, the walkable face, lies at 0.
  NavScene() { Box("ground", NavBoxKind::Ground, {0, -0.1f, 0}, {20, 0.2f, 20}); }

  GameObject& Box(const char* name, NavBoxKind kind, glm::vec3 position, glm::vec3 size, int area = 1) {
    GameObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    NavMeshBox& box = object.AddComponent<NavMeshBox>();
    box.SetKind(kind);
    box.SetSize(size);
    box.SetAreaId(area);
    return object;
  }
  // A wall 2 high and 0.4 thick along x = 0 from z0 to z1.
  GameObject& Wall(float z0, float z1) {
    // For z0 -10 and z1 6 the centre is z -2 and the length 16. Centred at y 1 with height 2, the
    // wall stands on the ground.
    return Box("wall", NavBoxKind::Obstacle, {0, 1, (z0 + z1) / 2}, {0.4f, 2, z1 - z0});
  }
  NavMeshAgent& Agent(glm::vec3 position) {
    GameObject& object = scene.CreateObject("agent");
    object.GetTransform().SetPosition(position);
    return object.AddComponent<NavMeshAgent>();
  }
  // Runs frames of 1/60 s until `done` or `seconds` pass; the frames run, or -1 on timeout.
  template <typename Done> int RunUntil(float seconds, Done done) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      runtime.Frame(1.0 / 60.0);
      // The frame runs before the test, so a result is at least 1 and never 0.
      if (done()) return i + 1;
    }
    return -1;
  }
};

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

} // namespace

TEST_F(NavScene, AgentWalksRoundTheWallAndTakesTheShortWayOnceItIsGoneAndRebuilt) {
  GameObject& wall = Wall(-10, 6);
  NavMeshAgent& agent = Agent({-5, 0, 0});
  EXPECT_FALSE(agent.SetDestination({5, 0, 0})) << "no mesh before the first frame bakes it";

  runtime.Frame(1.0 / 60.0);
  ASSERT_TRUE(surface.HasMesh());
  ASSERT_TRUE(agent.IsOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
  EXPECT_NEAR(agent.RemainingDistance(), 10.0f, 0.2f) << "straight distance while the path is planned";
  runtime.Frame(1.0 / 60.0);
  // The way round the wall's end at z 6 is at least twice the distance from (-5, 0) to (0, 6), 2 *
  // 7.8 = 15.6, against 10 straight across.
  EXPECT_GT(agent.RemainingDistance(), 15.0f);
  EXPECT_GT(agent.PathCorners().size(), 1u);

  float furthestZ = 0;
  bool facedItsWay = false;
  const int frames = RunUntil(20, [&] {
    const Transform& t = agent.GetTransform();
    furthestZ = std::max(furthestZ, t.Position().z);
    const glm::vec3 v = agent.Velocity();
    // The speed limit keeps normalize away from a velocity near zero, where the direction means
    // nothing. A dot product above 0.95 is within about 18 degrees of straight ahead.
    if (glm::length(v) > 3.0f && glm::dot(glm::normalize(v), t.Forward()) > 0.95f) facedItsWay = true;
    return agent.HasArrived();
  });
  ASSERT_GT(frames, 0) << "did not arrive in 20 s";
  EXPECT_GT(furthestZ, 6.0f) << "the transform went round the wall's end";
  EXPECT_TRUE(facedItsWay) << "rotation updates turn the agent along its velocity";
  EXPECT_LT(Flat(agent.GetTransform().Position(), {5, 0, 0}), 0.2f);

  // Back to the start, then the wall goes and the surface is rebuilt.
  ASSERT_TRUE(agent.Warp({-5, 0, 0}));
  EXPECT_LT(Flat(agent.GetTransform().Position(), {-5, 0, 0}), 0.05f);
  scene.Destroy(wall);
  runtime.Frame(1.0 / 60.0);
  ASSERT_TRUE(surface.BuildNavMesh().Ok());
  // The agent was on the old mesh, and BuildNavMesh has to put it on the new one at once: no frame
  // runs in between.
  ASSERT_TRUE(agent.IsOnNavMesh()) << "agents are placed on a rebuilt mesh";
  ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
  runtime.Frame(1.0 / 60.0);
  EXPECT_NEAR(agent.RemainingDistance(), 10.0f, 0.3f) << "straight across now";
  EXPECT_GT(RunUntil(5, [&] { return agent.HasArrived(); }), 0);
}

TEST_F(NavScene, AClosedDoorHoldsAgentsUntilTheSurfaceOpensIt) {
  Wall(-10, -1);
  Wall(1, 10);
  // The walls leave a gap from z -1 to 1. The area is 2.4 wide and reaches 0.2 past both edges, so
  // no strip of plain ground is left beside the door.
  Box("door", NavBoxKind::Area, {0, 0, 0}, {1.2f, 2, 2.4f}, 3);
  surface.SetAreaEnabled(3, false); // remembered until the bake
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 4; ++i) {
    // The agents start at z -3, -1, 1 and 3, so two of them begin behind the walls and have to
    // make for the gap.
    agents.push_back(&Agent({-6.0f, 0, -3.0f + 2.0f * i}));
    agents.back()->SetRadius(0.3f);
  }
  runtime.Frame(1.0 / 60.0);
  ASSERT_FALSE(surface.Mesh()->IsAreaEnabled(3));
  // This has to follow the first frame: before the bake there is no mesh and SetDestination would
  // return false.
  for (auto* agent : agents) ASSERT_TRUE(agent->SetDestination({6.0f, 0, agent->GetTransform().Position().z}));

  RunUntil(6, [] { return false; });
  for (auto* agent : agents) {
    EXPECT_LT(agent->GetTransform().Position().x, -0.2f);
    EXPECT_TRUE(agent->PathPartial());
  }

  // The agents get no new destination, so they have to pick up the opened way by themselves.
  surface.SetAreaEnabled(3, true);
  const int frames = RunUntil(30, [&] {
    for (auto* agent : agents)
      if (!agent->HasArrived()) return false;
    return true;
  });
  EXPECT_GT(frames, 0) << "not all agents passed the opened door";
}

TEST_F(NavScene, TransformsMovedByCodeDragTheAgentAndPausedTimeHoldsIt) {
  Wall(-10, 6);
  NavMeshAgent& agent = Agent({-5, 0, 0});
  runtime.Frame(1.0 / 60.0);

  // A small move drags the agent along the mesh, and not through the wall.
  agent.GetTransform().SetPosition({-3.5f, 0, 0});
  runtime.Frame(1.0 / 60.0);
  EXPECT_NEAR(agent.GetTransform().Position().x, -3.5f, 0.05f);
  // The moves go 1.5 at a time to stay below the warp distance. A jump from -5 straight to 1 could
  // warp and would not test dragging.
  agent.GetTransform().SetPosition({-2.0f, 0, 0});
  runtime.Frame(1.0 / 60.0);
  agent.GetTransform().SetPosition({-0.5f, 0, 0});
  runtime.Frame(1.0 / 60.0);
  agent.GetTransform().SetPosition({1.0f, 0, 0});
  runtime.Frame(1.0 / 60.0);
  EXPECT_NEAR(agent.GetTransform().Position().x, -0.6f, 0.25f) << "dragged up to the wall only";
  // A jump further than NavMeshAgent::kWarpDistance warps, here across the wall.
  agent.GetTransform().SetPosition({3.0f, 0, 0});
  runtime.Frame(1.0 / 60.0);
  EXPECT_NEAR(agent.GetTransform().Position().x, 3.0f, 0.05f);
  agent.Move({-5, 0, 0});
  // Move works at once, without a frame: from x 3 by -5 would be -2, but the wall holds the agent
  // on its near side.
  EXPECT_NEAR(agent.GetTransform().Position().x, 0.6f, 0.25f) << "Move stops at the wall";

  ASSERT_TRUE(agent.SetDestination({-6, 0, -5}));
  Time::SetTimeScale(0);
  const glm::vec3 held = agent.GetTransform().Position();
  RunUntil(1, [] { return false; });
  // The frames still run with the time scale at 0, and the position must be exactly the same, not
  // just close.
  EXPECT_EQ(agent.GetTransform().Position(), held);
  // The time scale is set on Time itself and not on this runtime, so it has to be put back before
  // anything else relies on time passing.
  Time::SetTimeScale(1);
  EXPECT_GT(RunUntil(10, [&] { return agent.HasArrived(); }), 0);
}

TEST_F(NavScene, DisablingTakesAgentsAndSurfacesOutOfTheCrowd) {
  NavMeshAgent& agent = Agent({-5, 0, 0});
  runtime.Frame(1.0 / 60.0);
  auto& service = scene.Service<NavigationService>();
  EXPECT_EQ(service.Crowd()->AgentCount(), 1);

  agent.SetEnabled(false);
  // The count drops as soon as the agent is disabled; no frame is needed.
  EXPECT_EQ(service.Crowd()->AgentCount(), 0);
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({5, 0, 0}));
  agent.SetEnabled(true);
  ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
  // Stopped before the surface goes away, so the checks below can tell whether that state and the
  // destination outlive the crowd.
  agent.SetStopped(true);

  surface.SetEnabled(false);
  // Without an enabled surface there is no crowd at all, so callers of Crowd() have to expect
  // null.
  EXPECT_EQ(service.Crowd(), nullptr);
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
  surface.SetEnabled(true);
  ASSERT_TRUE(agent.IsOnNavMesh()) << "re-enabling the surface places its agents again";
  EXPECT_TRUE(agent.IsStopped());
  ASSERT_TRUE(agent.Destination().has_value()) << "with their paths";
  RunUntil(1, [] { return false; });
  EXPECT_LT(Flat(agent.GetTransform().Position(), {-5, 0, 0}), 0.05f) << "still stopped";
  agent.SetStopped(false);
  EXPECT_GT(RunUntil(10, [&] { return agent.HasArrived(); }), 0);

  scene.Destroy(agent.GetGameObject());
  // The count is read after a frame has run, unlike the check after SetEnabled(false) above.
  runtime.Frame(1.0 / 60.0);
  EXPECT_EQ(service.Crowd()->AgentCount(), 0);
}

TEST_F(NavScene, AFailedBakeIsLoggedAndKeepsThePreviousMesh) {
  runtime.Frame(1.0 / 60.0);
  ASSERT_TRUE(surface.HasMesh());
  // A negative cell size can't be built from, which forces a failure while the mesh from the first
  // frame is still in place.
  surface.Settings().cellSize = -1;
  Log::Capture log;
  const auto result = surface.BuildNavMesh();
  EXPECT_FALSE(result.Ok());
  EXPECT_TRUE(log.Contains("NavMeshSurface on 'surface': Navigation mesh build failed: cell size must be positive"));
  EXPECT_TRUE(surface.HasMesh());

  // Boxes on layers outside the mask are left out.
  surface.Settings().cellSize = 0.2f;
  surface.SetLayerMask(LayerMask::Of(5));
  // CollectSources gathers the triangles without building a mesh, so the mask can be checked
  // alone. The ground box is not on layer 5, which leaves nothing.
  EXPECT_EQ(surface.CollectSources().TriangleCount(), 0u);
}

TEST(NavigationTypes, ComponentsAreCreatedByName) {
  // Names are looked up in the registry, so the types have to be registered before Create is
  // called.
  RegisterNavigationTypes();
  for (const char* name : {"NavMeshAgent", "NavMeshBox", "NavMeshSurface"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(ComponentRegistry::Create(name), nullptr);
  }
}
