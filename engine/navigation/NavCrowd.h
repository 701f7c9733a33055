#pragma once
// Agents that walk a navigation mesh together, steering round each other.
//
// The crowd shares the data of the NavMesh it is made on (it stays usable if the NavMesh object
// goes first) and obeys its area switches at once: an agent whose path crosses an area that was
// switched off re-plans on the next Update and stops on its own side; after the area is
// switched on again, agents waiting at the end of a partial path re-plan within about a second.
//
// Agents are added and removed by handle. A handle whose agent was removed is stale: IsValid
// reports false, reads return zero (or empty), and writes are ignored. A slot reused by a new
// agent does not revive an old handle.
//
// Call Update once per simulation step (the frame loop or a fixed step); everything else may be
// called between updates. Main thread only.

#include "engine/navigation/NavMesh.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

struct NavAgentHandle {
  uint32_t slot = std::numeric_limits<uint32_t>::max();
  uint32_t generation = 0;

  bool IsNull() const { return slot == std::numeric_limits<uint32_t>::max(); }
  friend bool operator==(const NavAgentHandle&, const NavAgentHandle&) = default;
};

// How agents steer round each other. Full avoidance jams at narrow doors and costs more, so
// separation only (agents push apart, collisions are resolved) is the default.
enum class NavAvoidance : uint8_t { SeparationOnly, Low, Medium, High };

struct NavAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float maxSpeed = 3.5f;     // units per second
  float acceleration = 8.0f; // units per second squared
  // The agent stops once its remaining distance along the path is this short.
  float stoppingDistance = 0.0f;
  NavAvoidance avoidance = NavAvoidance::SeparationOnly;
  float separationWeight = 2.0f;
};

class NavCrowd {
public:
  // `maxAgentRadius` bounds the radius of every agent (it sizes the neighbour search).
  explicit NavCrowd(const NavMesh& mesh, int maxAgents = 300, float maxAgentRadius = 1.0f);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Places an agent at the mesh point nearest `position`. Returns a null handle (and logs an
  // error) when the crowd is full or no mesh is near the position.
  NavAgentHandle AddAgent(const glm::vec3& position, const NavAgentParams& params = {});
  void RemoveAgent(NavAgentHandle agent);
  bool IsValid(NavAgentHandle agent) const;
  int AgentCount() const;
  int MaxAgents() const;

  // Parameters take effect on the next Update. The radius is clamped to the crowd's maximum.
  void SetParams(NavAgentHandle agent, const NavAgentParams& params);
  NavAgentParams Params(NavAgentHandle agent) const;

  // Plans a path to the mesh point nearest `target` (found on the next Update). Returns false,
  // keeping the old destination, when no mesh is near the target.
  bool SetDestination(NavAgentHandle agent, const glm::vec3& target);
  // The snapped destination, or none after ClearPath or for a stale handle.
  std::optional<glm::vec3> Destination(NavAgentHandle agent) const;
  // Forgets the destination; the agent slows to a halt.
  void ClearPath(NavAgentHandle agent);

  // A stopped agent slows to a halt and keeps its destination; un-stopping resumes the path.
  void SetStopped(NavAgentHandle agent, bool stopped);
  bool IsStopped(NavAgentHandle agent) const;

  // Puts the agent at the mesh point nearest `position` at once, with no velocity, and re-plans
  // to its destination. Returns false, leaving the agent where it was, when no mesh is near.
  bool Warp(NavAgentHandle agent, const glm::vec3& position);
  // Moves the agent by `offset` along the mesh surface at once, stopping at borders. The
  // destination stays.
  void Move(NavAgentHandle agent, const glm::vec3& offset);

  glm::vec3 Position(NavAgentHandle agent) const;
  glm::vec3 Velocity(NavAgentHandle agent) const;
  bool IsOnMesh(NavAgentHandle agent) const;
  // True once the agent came within its stopping distance of the end of a complete path.
  bool HasArrived(NavAgentHandle agent) const;
  // True when the path found leads only as near the destination as the mesh allows.
  bool IsPathPartial(NavAgentHandle agent) const;
  // Distance along the path to its end; the straight distance to the destination while the path
  // is still being planned; 0 without a destination.
  float RemainingDistance(NavAgentHandle agent) const;
  // Corners of the current path from the agent's position (excluded) to its end (included).
  std::vector<glm::vec3> Corners(NavAgentHandle agent) const;

  void Update(float deltaTime);

private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

} // namespace Engine
