#pragma once
// DestroyOnPostgame: on the won or the lost state, destroys its own object (with its children)
// `_delay` seconds of game time later (0: at the end of that frame).

#include "core/GameStateMachineUser.h"

class DestroyOnPostgame : public Quarn::Core::GameStateMachineUser {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnGameFinish() override;

  float _delay = 0;
};
