// Navigation: baking, crowd updates and door toggles, each beside the raw Recast/Detour floor
// where there is one (the same Detour call made directly, without our layer).

#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBox.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/Runtime.h"

#include <DetourCrowd.h>

#include <benchmark/benchmark.h>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace Engine;

// The same fixed step goes to our crowd, the scene loop and the raw dtCrowd, so the simulated
// motion is alike in each and doesn't depend on how long an iteration really takes.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAgents = 300;
// One step in four carries the cost of re-planning, so the reported time per iteration averages
// one dear frame with three cheap ones.
constexpr int kRetargetFrames = 4; // bomb enemies re-plan every 4 frames

// There is no benchmark state here to skip with, so a failed bake ends the whole process, and
// benchmarks still waiting to run are lost with it.
NavMesh BuildOrDie(const NavMeshBuilder& builder) {
  auto result = builder.Build();
  if (!result.Ok()) {
    std::fprintf(stderr, "%s\n", result.Error().c_str());
    std::abort();
  }
  return std::move(result.Value());
}

// Boxes are given as centre and half extents: centre y -0.1 with half height 0.1 puts the walking
// surface at y = 0, and half widths of 30 make the 60 x 60 floor.
void AddGround60(NavMeshBuilder& builder) { builder.AddGroundBox({{0.0f, -0.1f, 0.0f}, {30.0f, 0.1f, 30.0f}}); }

// A 60 x 60 level: a 4 x 4 grid of pillars and a wall across the middle with four doorways.
NavMeshBuilder RoomsLevel() {
  NavMeshBuilder builder;
  AddGround60(builder);
  // Pillar centres fall at -22.5, -7.5, 7.5 and 22.5 on both axes; each pillar is 2 wide and
  // stands on y = 0.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      builder.AddObstacleBox({{-22.5f + 15.0f * i, 1.0f, -22.5f + 15.0f * j}, {1.0f, 1.0f, 1.0f}});
  // Wall along x = 0 with doorways 2 wide centred at z = -21, -7, 7, 21.
  float from = -30.0f;
  // Each pass fills the wall from the end of the last doorway to the start of this one. For d = 0
  // the door is at -21, so the piece has centre -26 and half length 4 and covers z -30 to -22;
  // `from` then moves to -20, the far side of the opening.
  for (int d = 0; d < 4; ++d) {
    const float door = -21.0f + 14.0f * d;
    builder.AddObstacleBox({{0.0f, 1.0f, (from + door - 1.0f) / 2}, {0.2f, 1.0f, (door - 1.0f - from) / 2}});
    // Each doorway gets its own area id, 1 to 4, so that one can be switched without the others.
    // The marked box is a little larger than the opening (half length 1.2 against 1), so it covers
    // the full width of the gap.
    builder.MarkArea({{0.0f, 0.0f, door}, {0.6f, 1.0f, 1.2f}}, 1 + d);
    from = door + 1.0f;
  }
  // The loop leaves `from` at 22, so this closes the wall from the last doorway to the level's
  // edge at 30.
  builder.AddObstacleBox({{0.0f, 1.0f, (from + 30.0f) / 2}, {0.2f, 1.0f, (30.0f - from) / 2}});
  return builder;
}

// The target moves at half a radian a second on a circle of radius 20, so a full lap takes about
// 754 frames. Between two re-plans it travels about 0.67 units.
glm::vec3 TargetAt(int frame) {
  const float angle = static_cast<float>(frame) * kFrame * 0.5f;
  return {20.0f * std::cos(angle), 0.0f, 20.0f * std::sin(angle)};
}

// Lays agents out in rows of 19. Agent 299 is in column 14 of row 15 and lands at x = 15, z = 24,
// so all 300 starts stay inside the 60 x 60 ground.
glm::vec3 AgentStart(int i) {
  return {-27.0f + 3.0f * static_cast<float>(i % 19), 0.0f, -27.0f + 3.4f * static_cast<float>(i / 19)};
}

void BM_NavBuildGround60(benchmark::State& state) {
  NavMeshBuilder builder;
  AddGround60(builder);
  for (auto _ : state) {
    // The mesh lives only for this iteration, so the time covers freeing it as well as baking it.
    auto mesh = builder.Build();
    benchmark::DoNotOptimize(mesh);
  }
}
BENCHMARK(BM_NavBuildGround60)->Unit(benchmark::kMillisecond);

void BM_NavBuildRooms60(benchmark::State& state) {
  const NavMeshBuilder builder = RoomsLevel();
  for (auto _ : state) {
    auto mesh = builder.Build();
    benchmark::DoNotOptimize(mesh);
  }
}
BENCHMARK(BM_NavBuildRooms60)->Unit(benchmark::kMillisecond);

// 300 agents chase a target circling the level; every agent re-targets every 4th frame.
void BM_NavCrowdChase300(benchmark::State& state) {
  const NavMesh mesh = BuildOrDie(RoomsLevel());
  // Capacity and maximum agent radius match the dtCrowd init call in DetourFloorChase; change them
  // together or the two timings stop being comparable.
  NavCrowd crowd(mesh, kAgents, 0.5f);
  NavAgentParams params;
  params.avoidance = static_cast<NavAvoidance>(state.range(0));
  std::vector<NavAgentHandle> agents;
  for (int i = 0; i < kAgents; ++i) agents.push_back(crowd.AddAgent(AgentStart(i), params));
  int frame = 0;
  auto step = [&] {
    if (frame % kRetargetFrames == 0) {
      const glm::vec3 target = TargetAt(frame);
      for (NavAgentHandle agent : agents) crowd.SetDestination(agent, target);
    }
    crowd.Update(kFrame);
    ++frame;
  };
  // One simulated second runs untimed, so the first paths are already requested and the agents are
  // moving when timing starts. `frame` carries on from 60, so the target doesn't jump.
  for (int i = 0; i < 60; ++i) step();
  for (auto _ : state) step();
}
BENCHMARK(BM_NavCrowdChase300)->Arg(0)->Arg(1)->Arg(3)->ArgName("avoidance")->Unit(benchmark::kMicrosecond);

// The same chase through the components: 300 NavMeshAgents in a scene, the frame loop stepping
// the crowd and writing transforms (the whole frame, with no other components).
void BM_NavAgentsChase300InScene(benchmark::State& state) {
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  Scene& scene = runtime.ActiveScene();
  NavigationSystem::Install(runtime);
  GameObject& ground = scene.CreateObject("ground");
  NavMeshBox& box = ground.AddComponent<NavMeshBox>();
  // Size here is the full extent, not the half extent used by AddGround60; both describe the same
  // slab with its top at y = 0.
  box.SetCenter({0.0f, -0.1f, 0.0f});
  box.SetSize({60.0f, 0.2f, 60.0f});
  scene.CreateObject("surface").AddComponent<NavMeshSurface>();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    GameObject& object = scene.CreateObject("agent");
    object.GetTransform().SetPosition(AgentStart(i));
    agents.push_back(&object.AddComponent<NavMeshAgent>());
  }
  // One frame passes before any destination is set, which keeps first-frame work out of the timed
  // loop.
  runtime.Frame(kFrame);
  int frame = 0;
  auto step = [&] {
    if (frame % kRetargetFrames == 0)
      for (NavMeshAgent* agent : agents) agent->SetDestination(TargetAt(frame));
    runtime.Frame(kFrame);
    ++frame;
  };
  for (int i = 0; i < 60; ++i) step();
  for (auto _ : state) step();
}
BENCHMARK(BM_NavAgentsChase300InScene)->Unit(benchmark::kMicrosecond);

// The floor: the same chase with dtCrowd called directly on the same mesh.
void DetourFloorChase(benchmark::State& state, const NavMeshBuilder& level) {
  // The crowd works on the navigation mesh owned by `mesh`, so `mesh` has to stay alive until
  // dtFreeCrowd at the end of this function.
  const NavMesh mesh = BuildOrDie(level);
  const auto& data = NavMeshDataOf(mesh);
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(kAgents, 0.5f, data->mesh);
  // Agents use filter 0 because their zeroed parameters select it. Excluding the disabled flag
  // keeps paths out of areas that are switched off.
  crowd->getEditableFilter(0)->setIncludeFlags(kNavPolyWalk);
  crowd->getEditableFilter(0)->setExcludeFlags(kNavPolyDisabled);
  const auto avoidance = state.range(0);
  if (avoidance > 0) {
    // Starts from Detour's own values in slot 0 and changes only the sampling. Argument 1 gives 5
    // divisions, 2 rings and depth 1; argument 3 gives 7, 3 and 3.
    dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = avoidance == 1 ? 5 : 7;
    p.adaptiveRings = avoidance == 1 ? 2 : 3;
    p.adaptiveDepth = avoidance == 1 ? 1 : 3;
    crowd->setObstacleAvoidanceParams(0, &p);
  }
  // Zeroing matters: it leaves the filter and avoidance indices at 0, the slots set up above.
  dtCrowdAgentParams params{};
  params.radius = 0.5f;
  params.height = 2.0f;
  params.maxAcceleration = 8.0f;
  params.maxSpeed = 3.5f;
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.separationWeight = 2.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_SEPARATION | (avoidance > 0 ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
  for (int i = 0; i < kAgents; ++i) {
    glm::vec3 start = AgentStart(i);
    // Detour wants three consecutive floats, hence the address of x. The returned index is dropped
    // because an empty crowd hands out slots in order, 0 to 299, which the re-target loop relies
    // on.
    crowd->addAgent(&start.x, &params);
  }
  const float extents[3] = {2.0f, 4.0f, 2.0f};
  int frame = 0;
  auto step = [&] {
    if (frame % kRetargetFrames == 0) {
      const glm::vec3 target = TargetAt(frame);
      dtPolyRef ref = 0;
      float nearest[3];
      // The target is snapped to the mesh once and shared by all agents, whereas the crowd
      // benchmark passes the raw position to SetDestination for each agent. If nothing lies within
      // the extents, ref stays 0 and Detour refuses the move requests.
      data->query->findNearestPoly(&target.x, extents, crowd->getFilter(0), &ref, nearest);
      for (int i = 0; i < kAgents; ++i) crowd->requestMoveTarget(i, ref, nearest);
    }
    crowd->update(kFrame, nullptr);
    ++frame;
  };
  for (int i = 0; i < 60; ++i) step();
  for (auto _ : state) step();
  dtFreeCrowd(crowd);
}
void BM_NavCrowdChase300_DetourFloor(benchmark::State& state) { DetourFloorChase(state, RoomsLevel()); }
BENCHMARK(BM_NavCrowdChase300_DetourFloor)->Arg(0)->Arg(1)->Arg(3)->ArgName("avoidance")->Unit(benchmark::kMicrosecond);

// The floor for BM_NavAgentsChase300InScene: the same plain 60 x 60 ground, separation only.
void BM_NavGroundChase300_DetourFloor(benchmark::State& state) {
  NavMeshBuilder ground;
  AddGround60(ground);
  DetourFloorChase(state, ground);
}
BENCHMARK(BM_NavGroundChase300_DetourFloor)->Arg(0)->ArgName("avoidance")->Unit(benchmark::kMicrosecond);

// Opening and closing one door: two toggles an iteration.
void BM_NavDoorToggle(benchmark::State& state) {
  NavMesh mesh = BuildOrDie(RoomsLevel());
  for (auto _ : state) {
    // Area 2 is the doorway at z = -7. Ending on enabled returns the mesh to its starting state
    // for the next iteration.
    mesh.SetAreaEnabled(2, false);
    mesh.SetAreaEnabled(2, true);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_NavDoorToggle);

void BM_NavDoorToggle_DetourFloor(benchmark::State& state) {
  const NavMesh mesh = BuildOrDie(RoomsLevel());
  const auto& data = NavMeshDataOf(mesh);
  const std::vector<dtPolyRef>& polys = data->areaPolys[2];
  for (auto _ : state) {
    // setPolyFlags replaces the flags instead of adding to them, so each write drops the other
    // state and no clearing step is needed.
    for (dtPolyRef ref : polys) data->mesh->setPolyFlags(ref, kNavPolyDisabled);
    for (dtPolyRef ref : polys) data->mesh->setPolyFlags(ref, kNavPolyWalk);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_NavDoorToggle_DetourFloor);

// A path across the level, round pillars and through a doorway.
void BM_NavFindPathAcross60(benchmark::State& state) {
  const NavMesh mesh = BuildOrDie(RoomsLevel());
  for (auto _ : state) {
    // Start and end lie on opposite sides of the wall at x = 0, so a complete route has to use one
    // of the doorways.
    auto path = mesh.FindPath({-27.0f, 0.0f, -27.0f}, {27.0f, 0.0f, 25.0f});
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_NavFindPathAcross60)->Unit(benchmark::kMicrosecond);

} // namespace
