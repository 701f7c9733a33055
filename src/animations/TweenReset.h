#pragma once
// TweenReset: put in a scene, it clears the tweening library when the scene is created, before the
// scene's other components: every tween is dropped silently, the library's caches are freed and
// whatever remains is killed without completing. Errors are swallowed. No fields.

#include "engine/scene/Component.h"

namespace Quarn::Animations {

class TweenReset : public Engine::Component {
public:
  int ExecutionOrder() const override { return -32000; }
  void Awake() override;
};

} // namespace Quarn::Animations
