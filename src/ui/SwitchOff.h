#pragma once
// SwitchOff: switches its own object off at once when the game enters the state `_on`: running,
// won, lost, or finished (finish follows both a win and a loss). Frame-loop thread only.

#include "core/GameStateMachineUser.h"

#include <span>

namespace Quarn::UI {

class SwitchOff : public Core::GameStateMachineUser {
public:
  enum class GameState { Running = 0, Win = 1, Lose = 2, GameFinish = 3 };

  GameState _on = GameState::Running;

  void OnGameRun() override { OffOn(GameState::Running); }
  void OnGameWin() override { OffOn(GameState::Win); }
  void OnGameLose() override { OffOn(GameState::Lose); }
  void OnGameFinish() override { OffOn(GameState::GameFinish); }

  void VisitFields(Engine::FieldVisitor& v) override;

private:
  void OffOn(GameState state);
};

std::span<const Engine::EnumEntry> EnumEntries(SwitchOff::GameState);

} // namespace Quarn::UI
