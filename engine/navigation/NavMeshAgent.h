#pragma once
// A scene object that walks the scene's navigation mesh with the others (a crowd agent).
//
// While the agent is active and a NavMeshSurface of its scene has a mesh, it is placed on the
// mesh at its transform's position; the NavigationSystem moves it after the frame's Updates
// and writes its position (and, with rotation updates on, its heading) to the transform.
// A transform moved by other code between frames drags the agent along the mesh (a jump of
// more than kWarpDistance warps it). Disabling the agent takes it out of the crowd.
//
// Calls that steer (SetDestination, Warp, Move) return false or do nothing while the agent is
// not on a mesh; reads then return zero. Frame-loop thread only.

#include "engine/navigation/NavCrowd.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

#include <glm/vec3.hpp>

#include <optional>
#include <span>
#include <vector>

namespace Engine {

class NavigationService;

std::span<const EnumEntry> EnumEntries(NavAvoidance);

class NavMeshAgent : public Component {
public:
  static constexpr float kWarpDistance = 2.0f;

  // Plans a path to the mesh point nearest `target`. False when the agent is not on a mesh or
  // no mesh is near the target.
  bool SetDestination(const glm::vec3& target);
  std::optional<glm::vec3> Destination() const { return _destination; }
  bool HasPath() const { return _destination.has_value(); }
  // Forgets the path; the agent slows to a halt.
  void ResetPath();

  // A stopped agent halts and keeps its path; un-stopping resumes it.
  bool IsStopped() const { return _stopped; }
  void SetStopped(bool stopped);

  // Puts the agent (and its transform) on the mesh point nearest `position` at once.
  bool Warp(const glm::vec3& position);
  // Moves the agent (and its transform) by `offset` along the mesh at once, stopping at borders.
  void Move(const glm::vec3& offset);

  glm::vec3 Velocity() const;
  // Along the path; 0 without a path.
  float RemainingDistance() const;
  // Corners of the current path, the last one being its end.
  std::vector<glm::vec3> PathCorners() const;
  bool PathPartial() const;
  bool HasArrived() const;
  bool IsOnNavMesh() const;

  float Speed() const { return _speed; }
  void SetSpeed(float speed);
  float Acceleration() const { return _acceleration; }
  void SetAcceleration(float acceleration);
  float AngularSpeed() const { return _angularSpeed; }
  void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
  float StoppingDistance() const { return _stoppingDistance; }
  void SetStoppingDistance(float distance);
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  bool UpdateRotation() const { return _updateRotation; }
  void SetUpdateRotation(bool update) { _updateRotation = update; }
  NavAvoidance Avoidance() const { return _avoidance; }
  void SetAvoidance(NavAvoidance avoidance);

  NavAgentParams Params() const;

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class NavigationService;
  NavCrowd* Crowd() const;
  void PushParams();

  float _speed = 3.5f;
  float _acceleration = 8.0f;
  float _angularSpeed = 120.0f;
  float _stoppingDistance = 0.0f;
  float _radius = 0.5f;
  float _height = 2.0f;
  bool _updateRotation = true;
  NavAvoidance _avoidance = NavAvoidance::SeparationOnly;

  std::optional<glm::vec3> _destination;
  bool _stopped = false;
  // Set by the NavigationService while the agent is in its crowd.
  NavAgentHandle _handle;
  glm::vec3 _lastWritten{0.0f};
};

} // namespace Engine
