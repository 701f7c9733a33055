/*
 * Keeps the agents of a scene in step with a crowd built on one surface's mesh. Agents may
 * register before there is a surface; UseSurface places them once a crowd exists. An agent's
 * _lastWritten ties the two sides together: it holds the position this code last gave the
 * transform, so a difference from it means that other code moved the object.
 */
#include "engine/navigation/NavigationService.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Slower than this (units per second) an agent keeps its heading.
constexpr float kTurnSpeed = 0.1f;
// Compared with a squared length, so shifts of up to 0.0001 units are ignored.
constexpr float kMovedEpsilonSquared = 1e-8f;
} // namespace

NavigationService::NavigationService(Scene&) {}
NavigationService::~NavigationService() = default;

NavMeshSurface* NavigationService::Surface() const { return _surface.Get(); }

const NavMesh* NavigationService::Mesh() const {
  NavMeshSurface* surface = _surface.Get();
  return surface ? surface->Mesh() : nullptr;
}

int NavigationService::AgentCount() const {
  // Dead references stay in the list until Step or Unregister erases them, so its size could be
  // too high.
  return static_cast<int>(std::count_if(_agents.begin(), _agents.end(), [](const auto& a) { return a.IsAlive(); }));
}

void NavigationService::UseSurface(NavMeshSurface& surface) {
  if (!surface.Mesh()) return;
  _surface = Ref<NavMeshSurface>(surface);
  // The old crowd goes first: handles into it mean nothing on the new one.
  for (auto& ref : _agents)
    if (NavMeshAgent* agent = ref.Get()) agent->_handle = {};
  _crowd = std::make_unique<NavCrowd>(*surface.Mesh(), kMaxAgents, kMaxAgentRadius);
  for (auto& ref : _agents)
    if (NavMeshAgent* agent = ref.Get()) Place(*agent);
}

void NavigationService::DropSurface(const NavMeshSurface& surface) {
  // Only the current surface may take the crowd down; a call from another one changes nothing.
  if (_surface.Get() != &surface) return;
  for (auto& ref : _agents)
    if (NavMeshAgent* agent = ref.Get()) agent->_handle = {};
  _crowd.reset();
  _surface.Reset();
}

void NavigationService::Register(NavMeshAgent& agent) {
  _agents.emplace_back(agent);
  Place(agent);
}

void NavigationService::Unregister(NavMeshAgent& agent) {
  if (_crowd) _crowd->RemoveAgent(agent._handle);
  agent._handle = {};
  std::erase_if(_agents, [&agent](const Ref<NavMeshAgent>& ref) { return !ref.IsAlive() || ref.Get() == &agent; });
}

void NavigationService::Place(NavMeshAgent& agent) {
  if (!_crowd) return;
  Transform& transform = agent.GetTransform();
  agent._handle = _crowd->AddAgent(transform.Position(), agent.Params());
  // Without a handle the agent stays registered and its transform untouched; the next UseSurface
  // tries again.
  if (agent._handle.IsNull()) return;
  // A destination that the crowd refuses is forgotten, so it is not tried again on a later mesh.
  if (agent._destination && !_crowd->SetDestination(agent._handle, *agent._destination)) agent._destination.reset();
  if (agent._stopped) _crowd->SetStopped(agent._handle, true);
  // The crowd's own position is read back and recorded, so that the next Step does not take this
  // write for an outside move.
  agent._lastWritten = _crowd->Position(agent._handle);
  transform.SetPosition(agent._lastWritten);
}

void NavigationService::Step(float deltaTime) {
  std::erase_if(_agents, [](const Ref<NavMeshAgent>& ref) { return !ref.IsAlive(); });
  // With a zero delta the outside moves are not lost: _lastWritten is unchanged, so the next
  // running frame still sees them.
  if (!_crowd || deltaTime <= 0.0f) return;

  for (auto& ref : _agents) {
    NavMeshAgent* agent = ref.Get();
    if (!agent || !_crowd->IsValid(agent->_handle)) continue;
    const glm::vec3 offset = agent->GetTransform().Position() - agent->_lastWritten;
    const float moved = glm::dot(offset, offset);
    if (moved <= kMovedEpsilonSquared) continue;
    // Both sides are squared, which saves a root. Longer jumps warp, shorter ones go in as an
    // offset.
    if (moved > NavMeshAgent::kWarpDistance * NavMeshAgent::kWarpDistance)
      _crowd->Warp(agent->_handle, agent->GetTransform().Position());
    else
      _crowd->Move(agent->_handle, offset);
  }
  _crowd->Update(deltaTime);
  for (auto& ref : _agents)
    if (NavMeshAgent* agent = ref.Get(); agent && _crowd->IsValid(agent->_handle)) WriteBack(*agent, deltaTime);
}

void NavigationService::WriteBack(NavMeshAgent& agent, float deltaTime) {
  Transform& transform = agent.GetTransform();
  agent._lastWritten = _crowd->Position(agent._handle);
  transform.SetPosition(agent._lastWritten);
  if (!agent._updateRotation) return;
  const glm::vec3 velocity = _crowd->Velocity(agent._handle);
  // Only horizontal speed counts, as a velocity near zero gives no dependable heading.
  if (velocity.x * velocity.x + velocity.z * velocity.z < kTurnSpeed * kTurnSpeed) return;
  // Yaw about Y, with +Z forward and a positive turn moving +Z towards +X.
  const glm::vec3 forward = transform.Forward();
  const float current = std::atan2(forward.x, forward.z);
  const float wanted = std::atan2(velocity.x, velocity.z);
  // Wraps the difference to the shorter way round: from 170 to -170 degrees, -340 becomes 20.
  float turn = std::remainder(wanted - current, glm::two_pi<float>());
  // The angular speed is in degrees per second: 120 over 0.02 s allows a turn of 2.4 degrees.
  const float maxTurn = glm::radians(agent._angularSpeed) * deltaTime;
  turn = std::clamp(turn, -maxTurn, maxTurn);
  // The rotation is rebuilt from yaw alone, so pitch and roll are lost while an agent turns.
  transform.SetRotation(glm::angleAxis(current + turn, glm::vec3(0.0f, 1.0f, 0.0f)));
}

} // namespace Engine
