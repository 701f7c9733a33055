/*
 * Plays a preset sound when the run starts and counts the plays.
 */
#include "feedbacks/PlaySoundOnWin.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void PlaySoundOnWin::VisitFields(Engine::FieldVisitor& v) {
  GameStateMachineUser::VisitFields(v);
  v.Field("_soundPlayer", _soundPlayer);
}

void PlaySoundOnWin::Awake() {
  // Only an unset reference is filled in, so a player assigned in the scene wins over one on this
  // object.
  if (!_soundPlayer.Get()) _soundPlayer = Engine::Ref<Common::SoundPresetPlayer>(Get<Common::SoundPresetPlayer>());
}

void PlaySoundOnWin::OnGameRun() {
  Common::SoundPresetPlayer* player = _soundPlayer.Get();
  if (!player) {
    Engine::Log::Error("PlaySoundOnWin on '" + Name() + "': _soundPlayer is not set");
    return;
  }
  player->Play();
  ++_plays;
}

} // namespace Quarn
