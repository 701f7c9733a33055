#pragma once
// How animations remove their target's object when they are done (_destroyOnFinish).
// The combat subsystem installs HealthSugar::KillSelf here at start-up (Gameplay::RegisterCombatTypes):
// an object with a Health is dealt its maximum points after the delay (real time) so it dies the
// ordinary way, and any other object is destroyed after the delay. With no handler installed (a
// build without combat, or tests of the animations alone) the object is destroyed after the delay
// (scaled time). Frame-loop thread only.

#include "engine/scene/GameObject.h"

#include <functional>

namespace Quarn::Animations {

class TargetRemoval {
public:
  using KillSelfHandler = std::function<void(Engine::GameObject& target, float delay, bool checkHierarchy)>;

  // Replaces the handler; an empty one restores the plain destroy.
  static void SetKillSelfHandler(KillSelfHandler handler);
  static void KillSelf(Engine::GameObject& target, float delay, bool checkHierarchy);
};

} // namespace Quarn::Animations
