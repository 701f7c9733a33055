/*
 * Ties a scene object to the crowd that steers it. Enabling the component registers it with the
 * scene's navigation service and disabling takes it out; in between, calls look up the crowd
 * through one helper and pass it the agent's handle. Settings live in the component's own fields
 * and are copied to the crowd after a change, so they can also be set while the agent is outside a
 * crowd.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/navigation/NavigationService.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

// Picked by argument type alone, so the value goes unread. The table is static because the
// returned span merely points at it.
std::span<const EnumEntry> EnumEntries(NavAvoidance) {
  static constexpr EnumEntry entries[] = {{static_cast<int>(NavAvoidance::SeparationOnly), "SeparationOnly"},
                                          {static_cast<int>(NavAvoidance::Low), "Low"},
                                          {static_cast<int>(NavAvoidance::Medium), "Medium"},
                                          {static_cast<int>(NavAvoidance::High), "High"}};
  return entries;
}

// Gives null when the scene has no service, the service has no crowd, or the handle is not valid
// in that crowd, so callers need a single null check. The result is looked up anew on each call,
// not cached.
NavCrowd* NavMeshAgent::Crowd() const {
  auto* service = GetScene().FindService<NavigationService>();
  NavCrowd* crowd = service ? service->Crowd() : nullptr;
  return crowd && crowd->IsValid(_handle) ? crowd : nullptr;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  NavCrowd* crowd = Crowd();
  if (!crowd || !crowd->SetDestination(_handle, target)) return false;
  // Read back from the crowd, so it may differ from `target`. A failed call has returned by now
  // and leaves the former destination in place.
  _destination = crowd->Destination(_handle);
  return true;
}

void NavMeshAgent::ResetPath() {
  _destination.reset();
  if (NavCrowd* crowd = Crowd()) crowd->ClearPath(_handle);
}

void NavMeshAgent::SetStopped(bool stopped) {
  // Stored even without a crowd, so IsStopped still reports the last request.
  _stopped = stopped;
  if (NavCrowd* crowd = Crowd()) crowd->SetStopped(_handle, stopped);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  NavCrowd* crowd = Crowd();
  if (!crowd || !crowd->Warp(_handle, position)) return false;
  // The crowd may settle on another point than the one asked for, so its own answer goes to both
  // _lastWritten and the transform. Keeping the two equal lets a transform moved by other code be
  // told apart.
  _lastWritten = crowd->Position(_handle);
  GetTransform().SetPosition(_lastWritten);
  return true;
}

void NavMeshAgent::Move(const glm::vec3& offset) {
  NavCrowd* crowd = Crowd();
  if (!crowd) return;
  crowd->Move(_handle, offset);
  _lastWritten = crowd->Position(_handle);
  GetTransform().SetPosition(_lastWritten);
}

glm::vec3 NavMeshAgent::Velocity() const {
  NavCrowd* crowd = Crowd();
  return crowd ? crowd->Velocity(_handle) : glm::vec3(0.0f);
}

float NavMeshAgent::RemainingDistance() const {
  NavCrowd* crowd = Crowd();
  return crowd ? crowd->RemainingDistance(_handle) : 0.0f;
}

std::vector<glm::vec3> NavMeshAgent::PathCorners() const {
  NavCrowd* crowd = Crowd();
  return crowd ? crowd->Corners(_handle) : std::vector<glm::vec3>{};
}

bool NavMeshAgent::PathPartial() const {
  NavCrowd* crowd = Crowd();
  return crowd && crowd->IsPathPartial(_handle);
}

bool NavMeshAgent::HasArrived() const {
  NavCrowd* crowd = Crowd();
  return crowd && crowd->HasArrived(_handle);
}

bool NavMeshAgent::IsOnNavMesh() const {
  NavCrowd* crowd = Crowd();
  return crowd && crowd->IsOnMesh(_handle);
}

void NavMeshAgent::SetSpeed(float speed) {
  // The field must change first, because PushParams rereads the fields through Params.
  _speed = speed;
  PushParams();
}
void NavMeshAgent::SetAcceleration(float acceleration) {
  _acceleration = acceleration;
  PushParams();
}
void NavMeshAgent::SetStoppingDistance(float distance) {
  _stoppingDistance = distance;
  PushParams();
}
void NavMeshAgent::SetRadius(float radius) {
  _radius = radius;
  PushParams();
}
void NavMeshAgent::SetHeight(float height) {
  _height = height;
  PushParams();
}
void NavMeshAgent::SetAvoidance(NavAvoidance avoidance) {
  _avoidance = avoidance;
  PushParams();
}

NavAgentParams NavMeshAgent::Params() const {
  NavAgentParams params;
  params.radius = _radius;
  params.height = _height;
  params.maxSpeed = _speed;
  params.acceleration = _acceleration;
  params.stoppingDistance = _stoppingDistance;
  params.avoidance = _avoidance;
  return params;
}

void NavMeshAgent::PushParams() {
  if (NavCrowd* crowd = Crowd()) crowd->SetParams(_handle, Params());
}

// Settings only: the destination, stopped flag, handle and last written position are run-time
// state and stay out.
void NavMeshAgent::VisitFields(FieldVisitor& v) {
  v.Field("_speed", _speed);
  v.Field("_acceleration", _acceleration);
  v.Field("_angularSpeed", _angularSpeed);
  v.Field("_stoppingDistance", _stoppingDistance);
  v.Field("_radius", _radius);
  v.Field("_height", _height);
  v.Field("_updateRotation", _updateRotation);
  v.Field("_avoidance", _avoidance);
}

void NavMeshAgent::OnEnable() { GetScene().Service<NavigationService>().Register(*this); }

void NavMeshAgent::OnDisable() {
  if (auto* service = GetScene().FindService<NavigationService>()) service->Unregister(*this);
}

} // namespace Engine
