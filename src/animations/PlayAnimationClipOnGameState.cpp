/*
 * Plays a random animation clip in answer to game state changes. The handlers pass their list to
 * PlayFrom, which filters out plays that cannot run and starts PlayLater for the wait, the draw
 * and the cross-fade.
 */
#include "animations/PlayAnimationClipOnGameState.h"

#include "utilities/EnumerableSugar.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn::Animations {

void PlayAnimationClipOnGameState::VisitFields(Engine::FieldVisitor& v) {
  GameStateMachineUser::VisitFields(v);
  v.Field("_delay", _delay);
  v.Field("_blend", _blend);
  v.Field("_onStart", _onStart);
  v.Field("_onRunning", _onRunning);
  v.Field("_onWin", _onWin);
  v.Field("_onLose", _onLose);
  v.Field("_onGameFinish", _onGameFinish);
}

void PlayAnimationClipOnGameState::Awake() {
  _clipPlayer = Engine::Ref<Engine::Animator>(GetComponent<Engine::Animator>());
}

// Pass only lists that are fields of this component, since the address is used after this call
// returns. Earlier waits are not cancelled: with _delay 1, calls at 0 s and 0.4 s fade at 1 s and
// 1.4 s.
void PlayAnimationClipOnGameState::PlayFrom(const ClipList& clips) {
  if (clips.empty() || !GetGameObject().ActiveInHierarchy()) return;
  StartRoutine(PlayLater(&clips));
}

Engine::Routine PlayAnimationClipOnGameState::PlayLater(const ClipList* clips) {
  // The lists are fields of this component: the routine ends with it, so the pointer stays good.
  if (_delay > 0) co_await Engine::WaitSeconds{_delay};
  const auto& clip = Utilities::EnumerableSugar::GetRandomElement(*clips);
  // Looked up after the wait, as the Animator may have gone meanwhile.
  if (Engine::Animator* player = _clipPlayer.Get()) player->CrossFade(clip, _blend);
}

} // namespace Quarn::Animations
