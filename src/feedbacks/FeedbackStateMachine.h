#pragma once
// FeedbackStateMachine: after a delay drawn from `_delay` (0 at once, otherwise real seconds)
// pushes the game state `_state` names (Running -> RunningState, Win -> WinState, Lose ->
// LoseState) on the scene's state machine, unless a state of that class was ever entered there.
// A scene without a state machine is a configuration error.

#include "feedbacks/FeedbackBase.h"

#include "engine/scene/FieldVisitor.h"

#include <glm/vec2.hpp>

#include <span>

namespace Quarn {

class FeedbackStateMachine : public FeedbackBase {
public:
  enum class State { Running = 0, Win = 1, Lose = 2 };

  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  State _state = State::Running;
  glm::vec2 _delay{0.0f};

private:
  void PushNow();
};

std::span<const Engine::EnumEntry> EnumEntries(FeedbackStateMachine::State);

} // namespace Quarn
