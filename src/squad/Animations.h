#pragma once
// Animations: the clip set of one member kind (data/assets/squad/<kind>Animations.json), each a
// path to a clip under data/animations. Who plays what:
//   Idle                squad idle and win, SetIdleAnimation
//   SwordSwing          its length is the wait after a chainsaw swing
//   SwordIdle           the chainsaw pose on layer 1
//   RunWithRifle, RunWithDouble, RunForward   the run clips the kinds pick in Init
//   GetInHelicopter     boarding
//   DanceAnimations     a random one is danced at a win
//   UnarmedIdle, Death, UnarmedRun, RunBackwards, RunLeft, RunRight, HoldPistol, HoldRifle,
//   HoldGrenadeLauncher, HoldShotgun   kept for designers, not played
// Every field may be left out (no clip). Loaded once and shared read-only.

#include "engine/animation/AnimationClip.h"
#include "engine/data/AssetRef.h"

#include <vector>

namespace Engine {
class FieldVisitor;
}

class Animations {
public:
  using Clip = Engine::AssetRef<Engine::AnimationClip>;

  Clip Idle;
  Clip UnarmedIdle;
  Clip SwordSwing;
  Clip SwordIdle;
  Clip Death;
  Clip UnarmedRun;
  Clip RunWithRifle;
  Clip RunWithDouble;
  Clip RunForward;
  Clip RunBackwards;
  Clip RunLeft;
  Clip RunRight;
  Clip HoldPistol;
  Clip HoldRifle;
  Clip HoldGrenadeLauncher;
  Clip HoldShotgun;
  Clip GetInHelicopter;
  std::vector<Clip> DanceAnimations;

  void VisitFields(Engine::FieldVisitor& v);
};
