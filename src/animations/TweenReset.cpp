#include "animations/TweenReset.h"

#include "engine/tween/TweenManager.h"

namespace Quarn::Animations {

void TweenReset::Awake() {
  Engine::TweenManager* manager = Engine::TweenManager::Current();
  if (!manager) return;
  try {
    manager->Clear();
    manager->ClearCaches();
    manager->KillAll(false);
  } catch (...) {
    // A failed clean-up must not stop the scene from loading.
  }
}

} // namespace Quarn::Animations
