#include "combat/CombatTypes.h"

#include "combat/Health.h"
#include "combat/HealthBar.h"
#include "feedbacks/FeedbackTypes.h"

#include "engine/scene/ComponentRegistry.h"

namespace Quarn::Gameplay {

void RegisterCombatTypes() {
  RegisterFeedbackTypes();
  Engine::ComponentRegistry::Add<Health>("Health");
  Engine::ComponentRegistry::Add<HealthBar>("HealthBar");
}

} // namespace Quarn::Gameplay
