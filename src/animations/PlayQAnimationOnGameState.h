#pragma once
// PlayQAnimationOnGameState: plays (Play()) every animation of the matching list when the game
// runs, is won, is lost, and when it finishes (after a win or a loss). Empty lists do nothing.

#include "animations/QAnimation.h"

#include "core/GameStateMachineUser.h"

#include <vector>

namespace Quarn::Animations {

class PlayQAnimationOnGameState : public Core::GameStateMachineUser {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnGameRun() override { PlayAll(_onRunning); }
  void OnGameWin() override { PlayAll(_onWin); }
  void OnGameLose() override { PlayAll(_onLose); }
  void OnGameFinish() override { PlayAll(_onGameFinish); }

  std::vector<Engine::Ref<QAnimation>> _onRunning;
  std::vector<Engine::Ref<QAnimation>> _onWin;
  std::vector<Engine::Ref<QAnimation>> _onLose;
  std::vector<Engine::Ref<QAnimation>> _onGameFinish;

private:
  static void PlayAll(const std::vector<Engine::Ref<QAnimation>>& animations);
};

} // namespace Quarn::Animations
