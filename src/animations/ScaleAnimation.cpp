/*
 * Builds a uniform scale tween that runs to the end value or, with _isFrom, back from it.
 */
#include "animations/ScaleAnimation.h"

#include "engine/tween/TransformTweens.h"

namespace Quarn::Animations {

Engine::TweenHandle ScaleAnimation::CreateTween() {
  Engine::Transform& target = Target();
  if (!_isFrom) return Engine::DoScale(target, CalculatedTo(), CalculatedDuration());
  // Read before the next line overwrites it: at scale 1 with end value 0, the target jumps to 0
  // and grows to 1.
  const float current = target.LocalScale().x;
  target.SetLocalScale(glm::vec3(CalculatedTo()));
  return Engine::DoScale(target, current, CalculatedDuration());
}

} // namespace Quarn::Animations
