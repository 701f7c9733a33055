#pragma once
// ScaleAnimation: scales the target uniformly to the end value; with _isFrom it is set at once to
// the end value and grows or shrinks back to its current local x scale.

#include "animations/QAnimation.h"

namespace Quarn::Animations {

class ScaleAnimation : public QAnimation {
protected:
  Engine::TweenHandle CreateTween() override;
};

} // namespace Quarn::Animations
