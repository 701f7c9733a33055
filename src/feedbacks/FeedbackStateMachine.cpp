/*
 * Turns a feedback's Play into a state push on the scene's game state machine. Play just schedules
 * PushNow, which looks the machine up, picks the state class and leaves the repeat check to
 * PushOnce.
 */
#include "feedbacks/FeedbackStateMachine.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameStateMachine.h"

namespace Quarn {

std::span<const Engine::EnumEntry> EnumEntries(FeedbackStateMachine::State) {
  static constexpr Engine::EnumEntry entries[] = {{0, "Running"}, {1, "Win"}, {2, "Lose"}};
  return entries;
}

void FeedbackStateMachine::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("_state", _state);
  v.Field("_delay", _delay);
}

void FeedbackStateMachine::Play() { AfterRandomDelay(_delay, &FeedbackStateMachine::PushNow); }

namespace {
template <typename TState> void PushOnce(Core::GameStateMachine& machine) {
  // Was also covers states already left, so a second Play cannot re-enter one.
  if (!machine.Was<TState>()) machine.Push<TState>();
}
} // namespace

void FeedbackStateMachine::PushNow() {
  // Looked up once the delay is over, so a machine that appeared meanwhile is found.
  Core::GameStateMachine* machine = Core::CommonGameplayFacade::_stateMachine();
  if (!machine) {
    ReportMissing("the scene", "has no game state machine");
    return;
  }
  switch (_state) {
  case State::Running:
    PushOnce<Core::RunningState>(*machine);
    break;
  case State::Win:
    PushOnce<Core::WinState>(*machine);
    break;
  case State::Lose:
    PushOnce<Core::LoseState>(*machine);
    break;
  }
}

} // namespace Quarn
