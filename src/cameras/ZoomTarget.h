#pragma once
// The hidden zoom target the camera tools share: a child object named "VirtualBlendable" of the
// virtual camera whose local x is the camera distance to reach. Absolute settings write x at once;
// additive tweens move it by their own share, so any number of them (and absolute settings in
// between) add up. Before Create, and once the child is gone, there is nothing to move and the
// calls do nothing (a tween started before Create moves the child from its first update after it). Frame-loop thread
// only.

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

#include <memory>

namespace Quarn::Cameras {

class ZoomTarget {
public:
  static constexpr const char* ChildName = "VirtualBlendable";

  // Creates the child under `owner` with local position (distance, 0, 0).
  void Create(Engine::GameObject& owner, float distance);
  bool Exists() const { return _blendable->IsAlive(); }
  Engine::Transform* Transform() const;

  // The target distance (0 before Create).
  float Value() const;
  void Set(float value);
  // Moves the target by `by` along x over `duration` seconds (scaled time) with `ease`.
  Engine::TweenHandle AddRelative(float by, float duration, Engine::Ease ease);

private:
  // Shared with the additive tweens, so a tween started before Create moves the child made later.
  std::shared_ptr<Engine::Ref<Engine::GameObject>> _blendable = std::make_shared<Engine::Ref<Engine::GameObject>>();
};

} // namespace Quarn::Cameras
