/*
 * Makes the combat components known to the registry and gives the animation code its way to kill a
 * target. The handler is passed in as a callback, so the animations reach HealthSugar only through
 * TargetRemoval.
 */
#include "combat/CombatTypes.h"

#include "combat/FeedbackDamageHealth.h"
#include "combat/FeedbackScale.h"
#include "combat/FeedbackSetActive.h"
#include "combat/FeedbackSizeAndColor.h"
#include "combat/Health.h"
#include "combat/HealthBar.h"
#include "combat/HealthSugar.h"

#include "animations/TargetRemoval.h"

#include "engine/scene/ComponentRegistry.h"

namespace Quarn::Gameplay {

void RegisterCombatTypes() {
  Engine::ComponentRegistry::Add<Health>("Health");
  Engine::ComponentRegistry::Add<HealthBar>("HealthBar");
  Engine::ComponentRegistry::Add<FeedbackDamageHealth>("FeedbackDamageHealth");
  Engine::ComponentRegistry::Add<FeedbackSetActive>("FeedbackSetActive");
  Engine::ComponentRegistry::Add<FeedbackScale>("FeedbackScale");
  Engine::ComponentRegistry::Add<FeedbackSizeAndColor>("FeedbackSizeAndColor");
  // Animations that remove their target on finish kill it through its Health when it has one.
  Animations::TargetRemoval::SetKillSelfHandler([](Engine::GameObject& target, float delay, bool checkHierarchy) {
    // The lambda captures nothing, so it holds no reference that could expire however long the
    // handler stays installed.
    Utilities::HealthSugar::KillSelf(target, delay, checkHierarchy);
  });
}

} // namespace Quarn::Gameplay
