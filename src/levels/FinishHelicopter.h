#pragma once
// FinishHelicopter: the extraction ending. On the won state it runs, as one routine:
//   1. a 2 s turn to look at the point 100 units behind it (world -z), not awaited;
//   2. a 2 s linear move to the squad's first member's position + `landOffset`, awaited;
//   3. that member boards (SquadMember::GetInHelicopter with this object and ClimpPosition());
//   4. 2 s of game time;
//   5. a 2 s linear move to the member's position then + (0, 5, -5), awaited;
//   6. a 2 s linear move from where it is 5 units further back (-z), awaited.
// The whole ending takes 8 s of game time. Without a squad member at step 2 the helicopter
// stays where it is. The tweens and the routine end with the helicopter's object.

#include "core/GameStateMachineUser.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <glm/vec3.hpp>

class FinishHelicopter : public Quarn::Core::GameStateMachineUser {
public:
  static constexpr float kStepSeconds = 2;
  static constexpr float kLookDistance = 100;
  static constexpr float kFlyOffBack = 5;
  static constexpr float kFlyOffUp = 5;

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnGameWin() override;

  // Where a boarding member sits (the helicopter's own transform when `climbPosition` is unset).
  const Engine::Transform& ClimpPosition() const;

  Engine::Ref<Engine::GameObject> climbPosition;
  glm::vec3 landOffset{0.0f};

private:
  Engine::Routine Extract();
};
