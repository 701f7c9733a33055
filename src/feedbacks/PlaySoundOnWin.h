#pragma once
// PlaySoundOnWin: when the game starts running (its OnGameRun hook, whatever the name says), plays
// `_soundPlayer` (SoundPresetPlayer::Play()), taken from its own object when created if not set.
// No player: one error line naming the object, nothing played.

#include "core/GameStateMachineUser.h"
#include "device/SoundPresetPlayer.h"

#include "engine/scene/Ref.h"

namespace Quarn {

class PlaySoundOnWin : public Core::GameStateMachineUser {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnGameRun() override;

  Engine::Ref<Common::SoundPresetPlayer> _soundPlayer;

  int Plays() const { return _plays; }

private:
  int _plays = 0;
};

} // namespace Quarn
