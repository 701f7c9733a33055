#pragma once
// PlayAnimationClipOnGameState: on its first frame, and when the game runs, is won, is lost and
// finishes, waits _delay seconds of scaled time and then cross-fades (over _blend seconds) the
// Animator on its object to one clip drawn at random from the matching list. An empty list does
// nothing; without an Animator on the object nothing plays. Each play waits in its own routine.

#include "core/GameStateMachineUser.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Quarn::Animations {

class PlayAnimationClipOnGameState : public Core::GameStateMachineUser {
public:
  using ClipList = std::vector<Engine::AssetRef<Engine::AnimationClip>>;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override { PlayFrom(_onStart); }
  void OnGameRun() override { PlayFrom(_onRunning); }
  void OnGameWin() override { PlayFrom(_onWin); }
  void OnGameLose() override { PlayFrom(_onLose); }
  void OnGameFinish() override { PlayFrom(_onGameFinish); }

  float _delay = 0;
  float _blend = 0.3f;
  ClipList _onStart;
  ClipList _onRunning;
  ClipList _onWin;
  ClipList _onLose;
  ClipList _onGameFinish;

private:
  void PlayFrom(const ClipList& clips);
  Engine::Routine PlayLater(const ClipList* clips);

  Engine::Ref<Engine::Animator> _clipPlayer;
};

} // namespace Quarn::Animations
