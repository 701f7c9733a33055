/*
 * Routes removal requests through one replaceable, program-wide handler, with the engine's delayed
 * destroy as the fallback.
 */
#include "animations/TargetRemoval.h"

#include "engine/scene/Scene.h"

namespace Quarn::Animations {

namespace {
// Built on first use, so a handler can be installed regardless of the order in which static
// objects are initialised.
TargetRemoval::KillSelfHandler& Handler() {
  static TargetRemoval::KillSelfHandler handler;
  return handler;
}
} // namespace

void TargetRemoval::SetKillSelfHandler(KillSelfHandler handler) { Handler() = std::move(handler); }

void TargetRemoval::KillSelf(Engine::GameObject& target, float delay, bool checkHierarchy) {
  if (auto& handler = Handler()) {
    handler(target, delay, checkHierarchy);
    return;
  }
  Engine::Destroy(target, delay);
}

} // namespace Quarn::Animations
