#pragma once
// Hooks the TweenManager into the Runtime's frame: every fixed step advances Fixed tweens by the
// step, the systems' Update advances Normal tweens by the frame's scaled and real deltas (after
// the components' Update), the systems' LateUpdate advances Late tweens. Manual tweens are left
// to their owners. The system owns the runtime's TweenManager and makes it current while it
// lives. Add it once at start-up: TweenSystem::Install(runtime).

#include "engine/scene/Runtime.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

class TweenSystem final : public System {
public:
  TweenSystem();
  ~TweenSystem() override;

  // The runtime's TweenSystem, added on first call.
  static TweenSystem& Install(Runtime& runtime);

  TweenManager& Manager() { return _manager; }

  void FixedStep(Scene& scene, float dt) override;
  void Update(Scene& scene) override;
  void LateUpdate(Scene& scene) override;

private:
  TweenManager _manager;
  TweenManager* _previous = nullptr;
};

} // namespace Engine
