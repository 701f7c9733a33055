/*
 * Names the selectable states and exposes the chosen one as a field; the inline hooks compare
 * against it through PlayOn.
 */
#include "feedbacks/PlayFeedbackOnGameState.h"

#include <array>

namespace Quarn {

std::span<const Engine::EnumEntry> EnumEntries(PlayFeedbackOnGameState::GameState) {
  static constexpr std::array<Engine::EnumEntry, 3> entries{{{0, "Running"}, {1, "Win"}, {2, "Lose"}}};
  return entries;
}

void PlayFeedbackOnGameState::VisitFields(Engine::FieldVisitor& v) {
  FeedbackInvokerBase::VisitFields(v);
  v.Field("_onState", _onState);
}

} // namespace Quarn
