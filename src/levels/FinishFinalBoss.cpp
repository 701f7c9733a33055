/*
 * Turns the death of the Health beside it into the won state, through one subscription made in
 * Awake.
 */
#include "levels/FinishFinalBoss.h"

#include "levels/FinishConditions.h"

#include "combat/Health.h"

#include "engine/core/Log.h"

void FinishFinalBoss::Awake() {
  auto* health = Get<Quarn::Gameplay::Health>();
  if (!health) {
    Engine::Log::Error("FinishFinalBoss on '" + Name() + "': Health: expected a Health on the same object");
    return;
  }
  health->Died.Subscribe(*this, [] { PushWinState(); });
}
