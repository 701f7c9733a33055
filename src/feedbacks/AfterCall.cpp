/*
 * Runs an action now or through the tween manager, and undoes tweens. Only the delayed path
 * returns a live handle to cancel by.
 */
#include "feedbacks/AfterCall.h"

#include "utilities/QMath.h"

#include "engine/tween/TweenManager.h"

namespace Quarn {

Engine::TweenHandle AfterCall(float delay, std::function<void()> action, std::function<bool()> alive) {
  if (delay == 0.0f) {
    if (!alive || alive()) action();
    return {};
  }
  Engine::TweenHandle handle = Engine::TweenManager::CurrentOrAssert().DelayedCall(delay, std::move(action), true);
  if (alive) handle.SetAlive(std::move(alive));
  return handle;
}

void KillTo0(Engine::TweenHandle& tween) {
  if (tween) {
    // Rewinding has to precede the kill, since a killed tween can no longer restore its property.
    tween.Rewind(false);
    tween.Kill(false);
  }
  tween.Reset();
}

float DrawDelay(glm::vec2 range) { return Utilities::QMath::RandomFloat(range); }

} // namespace Quarn
