#include "combat/CombatTypes.h"

#include "combat/Health.h"
#include "combat/HealthBar.h"
#include "combat/HealthSugar.h"

#include "animations/TargetRemoval.h"

#include "engine/scene/ComponentRegistry.h"

namespace Quarn::Gameplay {

void RegisterCombatTypes() {
  Engine::ComponentRegistry::Add<Health>("Health");
  Engine::ComponentRegistry::Add<HealthBar>("HealthBar");
  // Animations that remove their target on finish kill it through its Health when it has one.
  Animations::TargetRemoval::SetKillSelfHandler([](Engine::GameObject& target, float delay, bool checkHierarchy) {
    Utilities::HealthSugar::KillSelf(target, delay, checkHierarchy);
  });
}

} // namespace Quarn::Gameplay
