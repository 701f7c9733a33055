#pragma once
// TweenSugar: the shared punch ("pop") and shake motions, from TweenSettings records or any
// record. A punch springs the local scale away from rest and back; a shake moves the local
// position randomly around rest (no snapping, fading out). Both end exactly at rest. Each returns
// the started tween, targeted at and linked to the transform (engine/tween/TransformTweens.h).

#include "animations/TweenData.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TweenHandle.h"

namespace Quarn::Animations {

class TweenSugar {
public:
  static Engine::TweenHandle Punch(Engine::Transform& target, const PunchData& data);
  static Engine::TweenHandle PunchUI(Engine::Transform& target);
  static Engine::TweenHandle PunchGameplay(Engine::Transform& target);
  static Engine::TweenHandle Shake(Engine::Transform& target, const ShakeData& data);
  static Engine::TweenHandle ShakeUI(Engine::Transform& target);
  static Engine::TweenHandle ShakeGameplay(Engine::Transform& target);
};

} // namespace Quarn::Animations
