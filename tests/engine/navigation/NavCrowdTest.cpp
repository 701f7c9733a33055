/*
 * Runs a crowd of agents over small prebuilt meshes in fixed steps of 1/60 s and checks where they
 * end up. A test builds a mesh, makes a NavCrowd on it, adds agents and gives them destinations,
 * then steps the crowd with RunUntil or Simulate and reads positions, velocities and path state
 * through the agents' handles. The crowd goes on following its mesh after construction: the door
 * tests switch an area on the mesh and the agents react without a new destination. The mesh is
 * therefore declared before the crowd and outlives it. Limits on time and distance are loose
 * because steering is not exact.
 */
#include "engine/navigation/NavCrowd.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavScenes.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Engine::NavAgentHandle;
using Engine::NavAgentParams;
using Engine::NavCrowd;
using Engine::NavMesh;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Height is left out because an agent's y may differ slightly from the ground's, and that should
// not count as distance from the goal.
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Steps the crowd until `done` holds or `seconds` pass; returns the steps taken (-1 on timeout).
template <typename Done> int RunUntil(NavCrowd& crowd, float seconds, Done done) {
  // The division is cut down to whole steps, so a run can be a fraction of a step short of the
  // time asked for.
  const int steps = static_cast<int>(seconds / kStep);
  for (int i = 0; i < steps; ++i) {
    crowd.Update(kStep);
    // The condition is tested after the step, so success is at least 1 and callers can check for a
    // result above 0.
    if (done()) return i + 1;
  }
  return -1;
}

void Simulate(NavCrowd& crowd, float seconds) {
  // The condition never holds, so the full time runs and the -1 is of no interest.
  RunUntil(crowd, seconds, [] { return false; });
}

} // namespace

TEST(NavCrowd, AnAgentWalksRoundTheWallAndBrakesToItsStoppingDistance) {
  const NavMesh mesh = NavScenes::Build(NavScenes::WallLayout());
  NavCrowd crowd(mesh, 4);
  const glm::vec3 start{-5.0f, 0.0f, 0.0f}, goal{5.0f, 0.0f, 0.0f};
  for (float stopping : {0.0f, 1.5f, 4.0f}) {
    SCOPED_TRACE(stopping);
    NavAgentParams params;
    params.stoppingDistance = stopping;
    const NavAgentHandle agent = crowd.AddAgent(start, params);
    ASSERT_TRUE(crowd.SetDestination(agent, goal));
    // The mesh's own path gives the length to expect, so the time limit below follows the layout
    // instead of a fixed number.
    const float pathLength = mesh.FindPath(start, goal).Length();
    const int steps = RunUntil(crowd, 30.0f, [&] { return crowd.HasArrived(agent); });
    ASSERT_GT(steps, 0) << "did not arrive within 30 simulated seconds";
    // At most 3.5 units a second, so the way round the wall takes its time.
    EXPECT_GE(steps * kStep, (pathLength - stopping) / params.maxSpeed);
    // Arrival can be reported while the agent is still slowing down; the extra second lets it come
    // to rest before position and speed are measured.
    Simulate(crowd, 1.0f);
    const float left = Flat(crowd.Position(agent), goal);
    EXPECT_NEAR(left, stopping, 0.15f) << "brakes to rest at its stopping distance";
    // RemainingDistance runs along the path while `left` is a straight line. They agree only
    // because nothing bends the last stretch.
    EXPECT_NEAR(crowd.RemainingDistance(agent), left, 0.15f);
    EXPECT_LT(glm::length(crowd.Velocity(agent)), 0.05f);
    EXPECT_TRUE(crowd.Corners(agent).empty());
    // The next round starts from the same point, so the old agent has to be out of the way.
    crowd.RemoveAgent(agent);
  }
}

TEST(NavCrowd, AGroupReachesItsDestinationsRoundTheWall) {
  const NavMesh mesh = NavScenes::Build(NavScenes::WallLayout());
  NavCrowd crowd(mesh, 32);
  std::vector<NavAgentHandle> agents;
  std::vector<glm::vec3> goals;
  for (int i = 0; i < 10; ++i) {
    NavAgentParams params;
    params.radius = 0.3f;
    params.stoppingDistance = 0.5f;
    // Two columns of five rows: agent 7 starts at x -6 + 1 = -5 and z -6 + 1.2 * 3 = -2.4, and its
    // goal is straight across at x 5.
    agents.push_back(crowd.AddAgent({-6.0f + (i % 2), 0.0f, -6.0f + 1.2f * (i / 2)}, params));
    goals.push_back({4.0f + (i % 2), 0.0f, -6.0f + 1.2f * (i / 2)});
    ASSERT_TRUE(crowd.SetDestination(agents.back(), goals.back()));
  }
  const int steps = RunUntil(crowd, 40.0f, [&] {
    for (auto a : agents)
      if (!crowd.HasArrived(a)) return false;
    return true;
  });
  EXPECT_GT(steps, 0) << "not every agent arrived within 40 simulated seconds";
  // Agents still settling could push others away from their goals, so arrival is checked again
  // after two more seconds.
  Simulate(crowd, 2.0f);
  for (std::size_t i = 0; i < agents.size(); ++i) {
    EXPECT_TRUE(crowd.HasArrived(agents[i])) << "agent " << i << " did not stay arrived";
    // The bound is the stopping distance plus one radius plus 0.25 of slack, 1.05 in all.
    EXPECT_LT(Flat(crowd.Position(agents[i]), goals[i]), 0.5f + 0.3f + 0.25f) << "agent " << i;
  }
}

TEST(NavCrowd, DoorHoldsTheCrowdBackUntilItOpens) {
  NavMesh mesh = NavScenes::Build(NavScenes::DoorLayout());
  mesh.SetAreaEnabled(NavScenes::kDoorArea, false);
  NavCrowd crowd(mesh, 32);
  std::vector<NavAgentHandle> agents;
  for (int i = 0; i < 12; ++i) {
    NavAgentParams params;
    params.radius = 0.3f;
    params.stoppingDistance = 1.0f;
    // Three columns of four rows: agent 7 starts at x -7 + 1 = -6 and z -3 + 1.5 * 2 = 0. The
    // three agents of a row share one goal, which the stopping distance of 1 leaves room for.
    agents.push_back(crowd.AddAgent({-7.0f + (i % 3), 0.0f, -3.0f + 1.5f * (i / 3)}, params));
    crowd.SetDestination(agents.back(), {6.0f, 0.0f, -3.0f + 1.5f * (i / 3)});
  }
  Simulate(crowd, 8.0f);
  for (auto a : agents) {
    EXPECT_LT(crowd.Position(a).x, -0.2f) << "crossed a closed door";
    // With the door closed the goal can't be reached, so the path leads only part of the way, and
    // ending there must not count as arriving.
    EXPECT_TRUE(crowd.IsPathPartial(a));
    EXPECT_FALSE(crowd.HasArrived(a));
  }

  // No destination is set again: the crowd has to notice the change on the mesh and plan the rest
  // of the way itself.
  mesh.SetAreaEnabled(NavScenes::kDoorArea, true);
  const int steps = RunUntil(crowd, 40.0f, [&] {
    for (auto a : agents)
      if (!crowd.HasArrived(a)) return false;
    return true;
  });
  EXPECT_GT(steps, 0) << "the crowd did not all pass the opened door";
  for (auto a : agents) EXPECT_GT(crowd.Position(a).x, 3.0f);
}

TEST(NavCrowd, ClosingTheDoorStopsAnAgentOnItsWay) {
  NavMesh mesh = NavScenes::Build(NavScenes::DoorLayout());
  NavCrowd crowd(mesh, 4);
  const NavAgentHandle agent = crowd.AddAgent({-8.0f, 0.0f, 0.0f});
  crowd.SetDestination(agent, {8.0f, 0.0f, 0.0f});
  ASSERT_GT(RunUntil(crowd, 5.0f, [&] { return crowd.Position(agent).x > -4.0f; }), 0);
  // From x -4 to the goal at 8 is 12 units, and a single step past -4 is far less than the 1 unit
  // of slack.
  EXPECT_GT(crowd.RemainingDistance(agent), 11.0f);

  mesh.SetAreaEnabled(NavScenes::kDoorArea, false);
  Simulate(crowd, 6.0f);
  EXPECT_LT(crowd.Position(agent).x, -0.2f);
  EXPECT_TRUE(crowd.IsOnMesh(agent));
  EXPECT_LT(glm::length(crowd.Velocity(agent)), 0.2f) << "waits at the door";
}

TEST(NavCrowd, StaleHandlesReadAsAbsentEvenWhenTheSlotIsReused) {
  NavMesh mesh = NavScenes::Build(NavScenes::WallLayout());
  NavCrowd crowd(mesh, 2);
  const NavAgentHandle first = crowd.AddAgent({-5.0f, 0.0f, 0.0f});
  ASSERT_TRUE(crowd.IsValid(first));
  crowd.RemoveAgent(first);
  crowd.RemoveAgent(first); // a second removal is harmless
  EXPECT_FALSE(crowd.IsValid(first));
  EXPECT_EQ(crowd.AgentCount(), 0);

  const NavAgentHandle second = crowd.AddAgent({-3.0f, 0.0f, 2.0f});
  // With both handles naming the same slot, only something besides the slot number can tell the
  // old one from the new.
  ASSERT_EQ(second.slot, first.slot) << "the test expects the freed slot to be reused";
  EXPECT_FALSE(crowd.IsValid(first));
  EXPECT_TRUE(crowd.IsValid(second));
  EXPECT_FALSE(crowd.SetDestination(first, {5.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(crowd.Warp(first, {5.0f, 0.0f, 0.0f}));
  // Move and RemoveAgent report nothing, so their effect is checked below through the second
  // agent, which must still be there and not have moved.
  crowd.Move(first, {1.0f, 0.0f, 0.0f});
  crowd.RemoveAgent(first);
  EXPECT_EQ(crowd.Position(first), glm::vec3(0.0f));
  EXPECT_FALSE(crowd.Destination(first).has_value());
  EXPECT_TRUE(crowd.IsValid(second)) << "removing through a stale handle must not hit the new agent";
  EXPECT_NEAR(crowd.Position(second).x, -3.0f, 0.05f);
  EXPECT_EQ(crowd.AgentCount(), 1);
}

TEST(NavCrowd, AddingFailsWhenFullOrOffTheMesh) {
  NavMesh mesh = NavScenes::Build(NavScenes::WallLayout());
  NavCrowd crowd(mesh, 1);
  Engine::Log::Capture log;
  EXPECT_TRUE(crowd.AddAgent({30.0f, 0.0f, 0.0f}).IsNull());
  EXPECT_TRUE(log.Contains("no navigation mesh near"));
  // The crowd holds one agent, so this also shows that the failed add above used up no place.
  EXPECT_FALSE(crowd.AddAgent({-5.0f, 0.0f, 0.0f}).IsNull());
  EXPECT_TRUE(crowd.AddAgent({-4.0f, 0.0f, 0.0f}).IsNull());
  EXPECT_TRUE(log.Contains("the crowd is full (1 agents)"));
}

TEST(NavCrowd, WarpAndMoveKeepTheAgentOnTheMesh) {
  NavMesh mesh = NavScenes::Build(NavScenes::WallLayout());
  NavCrowd crowd(mesh, 4);
  const NavAgentHandle agent = crowd.AddAgent({-5.0f, 0.5f, 0.0f});
  EXPECT_NEAR(crowd.Position(agent).y, 0.0f, 0.12f) << "added agents snap onto the mesh";

  // Moving into the wall stops at the mesh border in front of it.
  crowd.Move(agent, {10.0f, 0.0f, 0.0f});
  // The full move would end at x 5, beyond the wall. The agent stops short of x 0 because the mesh
  // keeps clear of the wall.
  EXPECT_NEAR(crowd.Position(agent).x, -0.6f, 0.25f);
  EXPECT_NEAR(crowd.Position(agent).z, 0.0f, 0.05f);
  EXPECT_TRUE(crowd.IsOnMesh(agent));
  crowd.Move(agent, {-2.0f, 0.0f, 1.0f});
  // Move takes an offset, not a target: from about (-0.6, 0) by (-2, 1) gives (-2.6, 1).
  EXPECT_NEAR(Flat(crowd.Position(agent), {-2.6f, 0.0f, 1.0f}), 0.0f, 0.25f);

  ASSERT_TRUE(crowd.Warp(agent, {5.0f, 3.0f, -2.0f}));
  EXPECT_NEAR(glm::distance(crowd.Position(agent), {5.0f, 0.0f, -2.0f}), 0.0f, 0.12f);
  EXPECT_FALSE(crowd.Warp(agent, {40.0f, 0.0f, 0.0f}));
  EXPECT_NEAR(crowd.Position(agent).x, 5.0f, 0.05f) << "a failed warp leaves the agent";

  // After a warp to the far side the path to the old side goes round the wall again.
  crowd.SetDestination(agent, {-5.0f, 0.0f, -2.0f});
  // The path is planned during an update, so one step has to run before the corners can be read.
  crowd.Update(kStep);
  const auto corners = crowd.Corners(agent);
  // A straight path has a single corner, the goal; more than one means that it bends round the
  // wall.
  ASSERT_GT(corners.size(), 1u);
  EXPECT_LT(glm::distance(corners.back(), {-5.0f, 0.0f, -2.0f}), 0.12f);
  const float expected = mesh.FindPath(crowd.Position(agent), {-5.0f, 0.0f, -2.0f}).Length();
  EXPECT_NEAR(crowd.RemainingDistance(agent), expected, 0.3f);
  EXPECT_GT(RunUntil(crowd, 20.0f, [&] { return crowd.HasArrived(agent); }), 0);
}

TEST(NavCrowd, StoppedAgentHaltsAndResumesItsPath) {
  NavMesh mesh = NavScenes::Build(NavScenes::WallLayout());
  NavCrowd crowd(mesh, 4);
  const NavAgentHandle agent = crowd.AddAgent({-5.0f, 0.0f, 8.0f});
  crowd.SetDestination(agent, {5.0f, 0.0f, 8.0f});
  Simulate(crowd, 1.0f);
  EXPECT_GT(glm::length(crowd.Velocity(agent)), 3.0f);

  crowd.SetStopped(agent, true);
  Simulate(crowd, 1.0f);
  // The first second is for braking. The position is taken after it, so the next second must show
  // no movement.
  const glm::vec3 held = crowd.Position(agent);
  Simulate(crowd, 1.0f);
  EXPECT_TRUE(crowd.IsStopped(agent));
  EXPECT_LT(glm::distance(crowd.Position(agent), held), 0.01f);
  EXPECT_LT(glm::length(crowd.Velocity(agent)), 0.01f);
  ASSERT_TRUE(crowd.Destination(agent).has_value());

  crowd.SetStopped(agent, false);
  // The agent goes on to the destination it kept while stopped; none is set again.
  EXPECT_GT(RunUntil(crowd, 10.0f, [&] { return crowd.HasArrived(agent); }), 0);
  EXPECT_NEAR(crowd.Position(agent).x, 5.0f, 0.2f);

  crowd.ClearPath(agent);
  EXPECT_FALSE(crowd.Destination(agent).has_value());
  // A distance of 0 also means that there is no path, so it can't be read as arrival by itself.
  EXPECT_EQ(crowd.RemainingDistance(agent), 0.0f);
}
