#pragma once
// FinishCamera: the slowly circling camera of the ending. On the won state it starts an endless
// linear rotation of its own transform that adds `rotateVector` (local Euler degrees) to its
// orientation every `rotateSpeed` seconds, each turn going on from where the last ended, and
// sets the priority of the VirtualCamera on its object to 100 so the rig switches to it.
// With a follow target and a CameraFraming the camera keeps its distance from the target along
// its turning back axis, so it circles the target. The rotation ends with the object.

#include "core/GameStateMachineUser.h"

#include <glm/vec3.hpp>

class FinishCamera : public Quarn::Core::GameStateMachineUser {
public:
  static constexpr int kPriority = 100;

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnGameWin() override;

  float rotateSpeed = 4;
  glm::vec3 rotateVector{0, 60, 0};
};
