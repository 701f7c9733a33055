/*
 * Exposes the animation lists as data fields and passes the list chosen by a game state handler to
 * the shared GameplaySugar::PlayAll.
 */
#include "animations/PlayQAnimationOnGameState.h"

#include "utilities/GameplaySugar.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn::Animations {

void PlayQAnimationOnGameState::VisitFields(Engine::FieldVisitor& v) {
  GameStateMachineUser::VisitFields(v);
  v.Field("_onRunning", _onRunning);
  v.Field("_onWin", _onWin);
  v.Field("_onLose", _onLose);
  v.Field("_onGameFinish", _onGameFinish);
}

// Static because it needs nothing but the list it is given.
void PlayQAnimationOnGameState::PlayAll(const std::vector<Engine::Ref<QAnimation>>& animations) {
  Utilities::GameplaySugar::PlayAll(animations);
}

} // namespace Quarn::Animations
