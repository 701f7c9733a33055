#pragma once
// PlayFeedbackOnGameState: Play(owner) when the game enters the state `_onState` names: Running
// on the game run, Win on the win, Lose on the loss; the other states' hooks do nothing.

#include "feedbacks/FeedbackInvokerBase.h"

#include "engine/scene/FieldVisitor.h"

#include <cstdint>
#include <span>

namespace Quarn {

class PlayFeedbackOnGameState : public FeedbackInvokerBase {
public:
  enum class GameState : std::int32_t { Running = 0, Win = 1, Lose = 2 };

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnGameRun() override { PlayOn(GameState::Running); }
  void OnGameWin() override { PlayOn(GameState::Win); }
  void OnGameLose() override { PlayOn(GameState::Lose); }

  GameState _onState = GameState::Running;

private:
  void PlayOn(GameState state) {
    if (state == _onState) PlayOwner();
  }
};

std::span<const Engine::EnumEntry> EnumEntries(PlayFeedbackOnGameState::GameState);

} // namespace Quarn
