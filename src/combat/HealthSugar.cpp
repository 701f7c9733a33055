/*
 * Turns a kill request into a full-health hit or, for objects without a Health, a plain destroy.
 */
#include "combat/HealthSugar.h"

#include "combat/Health.h"
#include "utilities/GameplaySugar.h"

#include "engine/scene/Scene.h"

namespace Quarn::Utilities {

void HealthSugar::Kill(Engine::GameObject& target, Engine::GameObject* killer, float delay, bool searchHierarchy) {
  using Gameplay::Health;
  Health* health = target.GetComponent<Health>();
  // The object's own Health wins, then one below it, then one above.
  if (!health && searchHierarchy) {
    health = target.GetComponentInChildren<Health>();
    if (!health) health = target.GetComponentInParent<Health>();
  }
  if (!health) {
    Engine::Destroy(target, delay);
    return;
  }
  const Engine::Ref<Health> victim(health);
  const Engine::Ref<Engine::GameObject> by(killer);
  // A killer that was given but is gone by then still counts as given (null attacker).
  GameplaySugar::AfterCall(
      delay,
      [victim, by] {
        // The maximum is read when the delay ends, so a change made while waiting counts. A health
        // that has died meanwhile ignores the hit.
        if (Health* h = victim.Get()) h->ApplyDamage(by.Get(), h->MaxPoints(), true);
      },
      [victim] { return victim.Get() != nullptr; });
}

void HealthSugar::KillSelf(Engine::GameObject& target, float delay, bool searchHierarchy) {
  Kill(target, &target, delay, searchHierarchy);
}

} // namespace Quarn::Utilities
