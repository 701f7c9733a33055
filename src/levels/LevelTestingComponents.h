#pragma once
// Two helpers for trying levels out:
//   Testing_PushWin          on its first frame waits 1 s of game time, then pushes the won state.
//   Testing_SubToWinAndDie   on the won state logs its object's name and moves up 5 units in 1 s.

#include "core/GameStateMachineUser.h"

#include "engine/scene/Routine.h"

class Testing_PushWin : public Quarn::Core::GameStateMachineUser {
public:
  void Start() override;

private:
  Engine::Routine PushLater();
};

class Testing_SubToWinAndDie : public Quarn::Core::GameStateMachineUser {
public:
  void OnGameWin() override;
};
