#pragma once
// SetActivityOnGameState: switches lists of objects on (or off, without `_toggleToActive`) when the
// game runs, is won, is lost, or finishes (after a win and after a loss). Each object switches after
// its own Window's open delay when it carries a Window, else after `_delay`. The switch is a delayed
// call on real time, so even a delay of 0 lands at the next tween update, and a paused game does not
// hold it back. Missing objects are skipped. Frame-loop thread only.

#include "core/GameStateMachineUser.h"
#include "utilities/GameplaySugar.h"

#include <vector>

namespace Quarn::UI {

class SetActivityOnGameState : public Core::GameStateMachineUser {
public:
  bool _toggleToActive = true;
  float _delay = 0;
  std::vector<Engine::Ref<Engine::GameObject>> _onRunning;
  std::vector<Engine::Ref<Engine::GameObject>> _onWin;
  std::vector<Engine::Ref<Engine::GameObject>> _onLose;
  std::vector<Engine::Ref<Engine::GameObject>> _onGameFinish;

  void Show(const std::vector<Engine::Ref<Engine::GameObject>>& objects);

  void OnGameRun() override { Show(_onRunning); }
  void OnGameWin() override { Show(_onWin); }
  void OnGameLose() override { Show(_onLose); }
  void OnGameFinish() override { Show(_onGameFinish); }

  void VisitFields(Engine::FieldVisitor& v) override;
};

} // namespace Quarn::UI
