/*
 * Wraps Detour's dtCrowd with generation-checked handles and its own notion of arrival. A slot in
 * Impl::slots has the same index as the crowd's agent, so a handle that passes Find leads to both:
 * the slot holds what the caller asked for, the dtCrowdAgent where the agent is and how it moves.
 * Steer turns the slot's destination and flags into a move or halt request, so these must be up to
 * date before it is called. Update runs the crowd first, then puts stranded agents back on the
 * mesh, decides arrivals and sends displaced agents walking again.
 */
#include "engine/navigation/NavCrowd.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshData.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cassert>
#include <string>

namespace Engine {

namespace {

constexpr int kMaxCornersRead = 32;
// A halted agent pushed this much (plus its radius) beyond its stopping distance walks back.
constexpr float kRestartSlack = 0.25f;
// With no stopping distance an agent counts as arrived this close to the end.
constexpr float kArrivalEpsilon = 0.05f;
// Below this share of its top speed, an agent near its end has settled there.
constexpr float kSettledSpeed = 0.05f;

glm::vec3 ToVec3(const float* v) { return {v[0], v[1], v[2]}; }

// Separation is on at every level. SeparationOnly leaves out obstacle avoidance, so its agents
// push apart without choosing a velocity round each other.
unsigned char UpdateFlags(NavAvoidance avoidance) {
  unsigned char flags =
      DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (avoidance != NavAvoidance::SeparationOnly) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  return flags;
}

// Obstacle avoidance settings for Low, Medium and High, at indices 0 to 2.
void SetAvoidanceLevels(dtCrowd& crowd) {
  // Starts from set 0 as dtCrowd::init filled it, so fields not set here keep Detour's defaults.
  // The one struct is reused and its changes carry over: set 1 differs from set 0 only in its
  // depth of 2, while set 2 has 7 divisions, 3 rings and depth 3.
  dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
  params.velBias = 0.5f;
  params.adaptiveDivs = 5;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 1;
  crowd.setObstacleAvoidanceParams(0, &params);
  params.adaptiveDepth = 2;
  crowd.setObstacleAvoidanceParams(1, &params);
  params.adaptiveDivs = 7;
  params.adaptiveRings = 3;
  params.adaptiveDepth = 3;
  crowd.setObstacleAvoidanceParams(2, &params);
}

} // namespace

struct NavCrowd::Impl {
  struct Slot {
    // Starts at 1 and grows on each removal, so the generation 0 of a default handle does not
    // match a fresh slot.
    uint32_t generation = 1;
    bool used = false;
    // Kept as the caller gave them; ToDetour clamps the radius only in the crowd's copy.
    NavAgentParams params;
    // Already snapped to the mesh by SetDestination; empty means the agent has nowhere to go.
    std::optional<glm::vec3> destination;
    bool stopped = false;
    // Decided by Update. While it is set, Steer halts the agent although the destination is kept.
    bool arrived = false;
  };

  // Shared so that the mesh outlives the crowd that points into it: the destructor body frees the
  // crowd before this member is released.
  std::shared_ptr<NavMesh::Data> mesh;
  dtCrowd* crowd = nullptr;
  float maxAgentRadius = 1.0f;
  std::vector<Slot> slots;
  int count = 0;

  ~Impl() { dtFreeCrowd(crowd); }

  // Null for a null handle (its slot is out of range), a free slot or an old generation. For
  // example, handle {3, 1} stops matching once its agent is removed, because slot 3 then moves on
  // to generation 2, whoever uses it next.
  Slot* Find(NavAgentHandle handle) {
    if (handle.slot >= slots.size()) return nullptr;
    Slot& slot = slots[handle.slot];
    return slot.used && slot.generation == handle.generation ? &slot : nullptr;
  }
  const Slot* Find(NavAgentHandle handle) const { return const_cast<Impl*>(this)->Find(handle); }
  dtCrowdAgent* Agent(NavAgentHandle handle) {
    return Find(handle) ? crowd->getEditableAgent(static_cast<int>(handle.slot)) : nullptr;
  }
  const dtCrowdAgent* Agent(NavAgentHandle handle) const {
    return Find(handle) ? crowd->getAgent(static_cast<int>(handle.slot)) : nullptr;
  }
  const dtQueryFilter* Filter() const { return crowd->getFilter(0); }

  dtCrowdAgentParams ToDetour(const NavAgentParams& p) const {
    dtCrowdAgentParams params{};
    params.radius = std::min(p.radius, maxAgentRadius);
    params.height = p.height;
    params.maxAcceleration = p.acceleration;
    params.maxSpeed = p.maxSpeed;
    // Both ranges scale with the clamped radius: a radius of 0.5 gives 6 units for neighbours and
    // walls and 15 for path shortening.
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = p.separationWeight;
    params.updateFlags = UpdateFlags(p.avoidance);
    // Low, Medium and High (1 to 3) become sets 0 to 2. SeparationOnly is handled apart because 0
    // - 1 would wrap to 255; its set is not used, as its avoidance flag is off.
    params.obstacleAvoidanceType =
        p.avoidance == NavAvoidance::SeparationOnly ? 0 : static_cast<unsigned char>(p.avoidance) - 1;
    params.queryFilterType = 0;
    return params;
  }

  // Asks the crowd to walk the agent towards its destination, or to halt. `ref` is the
  // destination's polygon when the caller just found it.
  void Steer(int index, const Slot& slot, dtPolyRef ref = 0) {
    if (slot.destination && !slot.stopped && !slot.arrived) {
      glm::vec3 target = *slot.destination;
      // The stored destination is looked up again because its ground may have been switched off
      // since. The agent then heads for the nearest point found, while the slot keeps the original
      // destination.
      if (ref == 0) ref = mesh->Nearest(*slot.destination, NavMesh::kDefaultExtents, &target);
      if (ref != 0) {
        crowd->requestMoveTarget(index, ref, NavFloats(target));
        return;
      }
    }
    // Also reached when no mesh is found near the destination. A velocity request replaces the
    // move target, and the agent brakes within its acceleration instead of stopping dead.
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    crowd->requestMoveVelocity(index, zero);
  }

  // Path length from the agent to the end of its corridor, reading up to kMaxCornersRead corners.
  float PathRemaining(dtCrowdAgent& agent, std::vector<glm::vec3>* corners) {
    float verts[kMaxCornersRead * 3];
    unsigned char flags[kMaxCornersRead];
    dtPolyRef polys[kMaxCornersRead];
    const int n = agent.corridor.findCorners(verts, flags, polys, kMaxCornersRead, mesh->query, Filter());
    float length = 0.0f;
    glm::vec3 from = ToVec3(agent.npos);
    for (int i = 0; i < n; ++i) {
      const glm::vec3 corner = ToVec3(&verts[i * 3]);
      length += glm::distance(from, corner);
      from = corner;
      if (corners) corners->push_back(corner);
    }
    // The buffer filled before the end of the path. The rest is added as a straight line to the
    // corridor's target, so a very winding path reads shorter than it is.
    if (n == kMaxCornersRead && !(flags[n - 1] & DT_STRAIGHTPATH_END))
      length += glm::distance(from, ToVec3(agent.corridor.getTarget()));
    return length;
  }

  // Cheap remaining distance from the corners the crowd found this update.
  static float CornerRemaining(const dtCrowdAgent& agent) {
    // Without corners the result is 0, which Update takes as being at the end.
    float length = 0.0f;
    glm::vec3 from = ToVec3(agent.npos);
    for (int i = 0; i < agent.ncorners; ++i) {
      const glm::vec3 corner = ToVec3(&agent.cornerVerts[i * 3]);
      length += glm::distance(from, corner);
      from = corner;
    }
    if (agent.ncorners > 0 && !(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END))
      length += glm::distance(from, ToVec3(agent.corridor.getTarget()));
    return length;
  }

  // Resets the agent as if newly added at the mesh point nearest `position`. The lookup comes
  // before any change, so a failure leaves the agent untouched. The move target is not renewed
  // here: callers follow up with Steer.
  bool Place(dtCrowdAgent& agent, const glm::vec3& position) {
    glm::vec3 snapped;
    const dtPolyRef ref = mesh->Nearest(position, NavMesh::kDefaultExtents, &snapped);
    if (ref == 0) return false;
    // The corridor, boundary, neighbours and corners all describe the old place and would steer
    // the agent by surroundings it has left.
    agent.corridor.reset(ref, NavFloats(snapped));
    agent.boundary.reset();
    agent.partial = false;
    agent.topologyOptTime = 0.0f;
    agent.targetReplanTime = 0.0f;
    agent.nneis = 0;
    agent.ncorners = 0;
    dtVcopy(agent.npos, NavFloats(snapped));
    dtVset(agent.disp, 0, 0, 0);
    dtVset(agent.dvel, 0, 0, 0);
    dtVset(agent.nvel, 0, 0, 0);
    dtVset(agent.vel, 0, 0, 0);
    agent.desiredSpeed = 0.0f;
    // Brings an agent that the crowd had marked invalid back into the simulation.
    agent.state = DT_CROWDAGENT_STATE_WALKING;
    return true;
  }
};

NavCrowd::NavCrowd(const NavMesh& mesh, int maxAgents, float maxAgentRadius) : _impl(std::make_unique<Impl>()) {
  assert(maxAgents > 0 && "NavCrowd: maxAgents must be positive");
  assert(maxAgentRadius > 0.0f && "NavCrowd: maxAgentRadius must be positive");
  _impl->mesh = mesh._data;
  _impl->maxAgentRadius = maxAgentRadius;
  _impl->crowd = dtAllocCrowd();
  // `ok` is read only by the assert, which is compiled out in release builds.
  [[maybe_unused]] const bool ok = _impl->crowd->init(maxAgents, maxAgentRadius, _impl->mesh->mesh);
  assert(ok && "NavCrowd: dtCrowd::init failed (out of memory?)");
  dtQueryFilter* filter = _impl->crowd->getEditableFilter(0);
  filter->setIncludeFlags(kNavPolyWalk);
  filter->setExcludeFlags(kNavPolyDisabled);
  // Has to follow init, which fills in the set that the levels are copied from.
  SetAvoidanceLevels(*_impl->crowd);
  // One slot for each index addAgent can return. The vector is not resized again, and its size
  // also serves as MaxAgents.
  _impl->slots.resize(static_cast<std::size_t>(maxAgents));
}

NavCrowd::~NavCrowd() = default;

NavAgentHandle NavCrowd::AddAgent(const glm::vec3& position, const NavAgentParams& params) {
  glm::vec3 snapped;
  if (_impl->mesh->Nearest(position, NavMesh::kDefaultExtents, &snapped) == 0) {
    Log::Error("NavCrowd: no navigation mesh near the new agent's position");
    return {};
  }
  const dtCrowdAgentParams detour = _impl->ToDetour(params);
  const int index = _impl->crowd->addAgent(NavFloats(snapped), &detour);
  if (index < 0) {
    Log::Error("NavCrowd: the crowd is full (" + std::to_string(MaxAgents()) + " agents)");
    return {};
  }
  Impl::Slot& slot = _impl->slots[static_cast<std::size_t>(index)];
  slot.used = true;
  slot.params = params;
  slot.destination.reset();
  slot.stopped = false;
  slot.arrived = false;
  ++_impl->count;
  // The generation was already raised when the slot's last agent was removed, so older handles to
  // this index stay stale.
  return {static_cast<uint32_t>(index), slot.generation};
}

void NavCrowd::RemoveAgent(NavAgentHandle agent) {
  Impl::Slot* slot = _impl->Find(agent);
  if (!slot) return;
  _impl->crowd->removeAgent(static_cast<int>(agent.slot));
  // The rest of the slot keeps its old values until AddAgent overwrites them.
  slot->used = false;
  ++slot->generation;
  --_impl->count;
}

bool NavCrowd::IsValid(NavAgentHandle agent) const { return _impl->Find(agent) != nullptr; }
int NavCrowd::AgentCount() const { return _impl->count; }
int NavCrowd::MaxAgents() const { return static_cast<int>(_impl->slots.size()); }

void NavCrowd::SetParams(NavAgentHandle agent, const NavAgentParams& params) {
  Impl::Slot* slot = _impl->Find(agent);
  if (!slot) return;
  slot->params = params;
  const dtCrowdAgentParams detour = _impl->ToDetour(params);
  _impl->crowd->updateAgentParameters(static_cast<int>(agent.slot), &detour);
}

NavAgentParams NavCrowd::Params(NavAgentHandle agent) const {
  const Impl::Slot* slot = _impl->Find(agent);
  return slot ? slot->params : NavAgentParams{};
}

bool NavCrowd::SetDestination(NavAgentHandle agent, const glm::vec3& target) {
  Impl::Slot* slot = _impl->Find(agent);
  if (!slot) return false;
  glm::vec3 snapped;
  const dtPolyRef ref = _impl->mesh->Nearest(target, NavMesh::kDefaultExtents, &snapped);
  if (ref == 0) return false;
  slot->destination = snapped;
  slot->arrived = false;
  // Passing the polygon just found saves Steer a second search. A stopped agent stays halted and
  // sets off for the new destination once it is un-stopped.
  _impl->Steer(static_cast<int>(agent.slot), *slot, ref);
  return true;
}

std::optional<glm::vec3> NavCrowd::Destination(NavAgentHandle agent) const {
  const Impl::Slot* slot = _impl->Find(agent);
  return slot ? slot->destination : std::nullopt;
}

void NavCrowd::ClearPath(NavAgentHandle agent) {
  Impl::Slot* slot = _impl->Find(agent);
  if (!slot) return;
  slot->destination.reset();
  slot->arrived = false;
  // The stopped flag is left alone, so a destination set later does not move a stopped agent.
  _impl->crowd->resetMoveTarget(static_cast<int>(agent.slot));
}

void NavCrowd::SetStopped(NavAgentHandle agent, bool stopped) {
  Impl::Slot* slot = _impl->Find(agent);
  // Repeating the current state returns early, which avoids a needless new path request.
  if (!slot || slot->stopped == stopped) return;
  slot->stopped = stopped;
  _impl->Steer(static_cast<int>(agent.slot), *slot);
}

bool NavCrowd::IsStopped(NavAgentHandle agent) const {
  const Impl::Slot* slot = _impl->Find(agent);
  return slot && slot->stopped;
}

bool NavCrowd::Warp(NavAgentHandle agent, const glm::vec3& position) {
  dtCrowdAgent* ag = _impl->Agent(agent);
  // Agent returns null for a stale handle, so the Find below cannot fail.
  if (!ag || !_impl->Place(*ag, position)) return false;
  Impl::Slot& slot = *_impl->Find(agent);
  // Cleared before Steer, which would otherwise halt the agent at its new place.
  slot.arrived = false;
  _impl->Steer(static_cast<int>(agent.slot), slot);
  return true;
}

void NavCrowd::Move(NavAgentHandle agent, const glm::vec3& offset) {
  dtCrowdAgent* ag = _impl->Agent(agent);
  if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
  const glm::vec3 target = ToVec3(ag->npos) + offset;
  // The corridor slides the point along the surface and stays in step with it; writing npos alone
  // would leave the two apart. The copied position is the one actually reached, which may fall
  // short of the offset.
  if (ag->corridor.movePosition(NavFloats(target), _impl->mesh->query, _impl->Filter()))
    dtVcopy(ag->npos, ag->corridor.getPos());
}

glm::vec3 NavCrowd::Position(NavAgentHandle agent) const {
  const dtCrowdAgent* ag = _impl->Agent(agent);
  return ag ? ToVec3(ag->npos) : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::Velocity(NavAgentHandle agent) const {
  const dtCrowdAgent* ag = _impl->Agent(agent);
  return ag ? ToVec3(ag->vel) : glm::vec3(0.0f);
}

bool NavCrowd::IsOnMesh(NavAgentHandle agent) const {
  const dtCrowdAgent* ag = _impl->Agent(agent);
  // The polygon check notices ground switched off since the last Update, before the crowd has
  // reacted to it.
  return ag && ag->state == DT_CROWDAGENT_STATE_WALKING &&
         _impl->mesh->query->isValidPolyRef(ag->corridor.getFirstPoly(), _impl->Filter());
}

bool NavCrowd::HasArrived(NavAgentHandle agent) const {
  const Impl::Slot* slot = _impl->Find(agent);
  return slot && slot->arrived;
}

bool NavCrowd::IsPathPartial(NavAgentHandle agent) const {
  const dtCrowdAgent* ag = _impl->Agent(agent);
  return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->partial;
}

float NavCrowd::RemainingDistance(NavAgentHandle agent) const {
  const Impl::Slot* slot = _impl->Find(agent);
  if (!slot || !slot->destination) return 0.0f;
  dtCrowdAgent* ag = _impl->crowd->getEditableAgent(static_cast<int>(agent.slot));
  // An arrived agent was halted by a velocity request and no longer has a path to measure, so it
  // too gets the straight distance.
  if (slot->arrived || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
    return glm::distance(ToVec3(ag->npos), *slot->destination);
  return _impl->PathRemaining(*ag, nullptr);
}

std::vector<glm::vec3> NavCrowd::Corners(NavAgentHandle agent) const {
  std::vector<glm::vec3> corners;
  const Impl::Slot* slot = _impl->Find(agent);
  if (!slot || !slot->destination) return corners;
  dtCrowdAgent* ag = _impl->crowd->getEditableAgent(static_cast<int>(agent.slot));
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !slot->arrived) _impl->PathRemaining(*ag, &corners);
  return corners;
}

void NavCrowd::Update(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  // Comes first because the loop below reads the states, velocities and corners this step
  // produces.
  _impl->crowd->update(deltaTime, nullptr);

  for (std::size_t i = 0; i < _impl->slots.size(); ++i) {
    Impl::Slot& slot = _impl->slots[i];
    if (!slot.used) continue;
    const int index = static_cast<int>(i);
    dtCrowdAgent* ag = _impl->crowd->getEditableAgent(index);

    // An agent left off the mesh (its ground was switched off under it) is put back on the
    // nearest enabled ground instead of freezing for good.
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
      // If no ground is near, the agent stays invalid and is tried again on the next Update.
      if (_impl->Place(*ag, ToVec3(ag->npos))) _impl->Steer(index, slot);
      continue;
    }
    if (!slot.destination || slot.stopped) continue;

    // Braking starts early enough (v^2 / 2a) to come to rest at the stopping distance.
    float stopAt = kArrivalEpsilon;
    // Without a stopping distance there is no braking allowance: the agent has to come within 0.05
    // of its end or settle near it.
    if (slot.params.stoppingDistance > 0.0f) {
      const float speed = dtVlen(ag->vel);
      // At speed 3.5 and acceleration 8, braking takes 3.5 * 3.5 / 16 = 0.77 units, so with a
      // stopping distance of 1 the halt begins 1.77 from the end. Zero acceleration is kept out of
      // the division.
      const float braking = slot.params.acceleration > 0.0f ? speed * speed / (2.0f * slot.params.acceleration) : 0.0f;
      stopAt = std::max(slot.params.stoppingDistance + braking, kArrivalEpsilon);
    }
    if (slot.arrived) {
      // Pushed off its spot by more than its own radius, it walks back.
      const float restartAt = slot.params.stoppingDistance + slot.params.radius + kRestartSlack;
      // With no stopping distance and a radius of 0.5 the limit is 0.75. The slack keeps small
      // pushes from making agents at rest start and stop over and over.
      if (glm::distance(ToVec3(ag->npos), *slot.destination) > restartAt) {
        slot.arrived = false;
        _impl->Steer(index, slot);
      }
      continue;
    }
    // A partial path keeps its target, so that the crowd re-plans when a door opens.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->partial) continue;
    const float remaining = Impl::CornerRemaining(*ag);
    // Neighbours pushing apart can hold an agent still a little short of its end: that counts.
    const bool settled = remaining <= slot.params.stoppingDistance + slot.params.radius &&
                         dtVlen(ag->vel) < kSettledSpeed * slot.params.maxSpeed;
    // With the default parameters, an agent within 0.5 of its end and slower than 0.05 * 3.5 =
    // 0.175 units per second has settled.
    if (remaining <= stopAt || settled) {
      // Set before Steer, which reads it and asks for a halt instead of a move.
      slot.arrived = true;
      _impl->Steer(index, slot);
    }
  }
}

} // namespace Engine
