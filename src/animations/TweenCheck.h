#pragma once
// TweenCheck: a manual test of two animations. When enabled it logs "..." on every Tick of
// _positive; each frame the up key (up arrow or W) kills both and restarts _positive, the down key
// (down arrow or S) kills both and restarts _negative.

#include "animations/QAnimation.h"

namespace Quarn::Animations {

class TweenCheck : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;

  Engine::Ref<QAnimation> _positive;
  Engine::Ref<QAnimation> _negative;

private:
  void KillBothAndRestart(const Engine::Ref<QAnimation>& which);
};

} // namespace Quarn::Animations
