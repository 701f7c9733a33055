#pragma once
// PlayWinAudioOnWin: on the game's win, plays the AudioSource on its own object: with clips in
// `_clips`, first sets the source's clip to one of them drawn at random; with none, the source's
// own clip plays. No source on the object: one error line naming the object, nothing played.

#include "core/GameStateMachineUser.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/AssetRef.h"

#include <vector>

namespace Quarn {

class PlayWinAudioOnWin : public Core::GameStateMachineUser {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnGameWin() override;

  std::vector<Engine::AssetRef<Engine::AudioClip>> _clips;

  int Plays() const { return _plays; }

private:
  int _plays = 0;
};

} // namespace Quarn
