#include "ammo/AmmoTypes.h"

#include "combat/CombatTypes.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterAmmoTypes() { Quarn::Gameplay::RegisterCombatTypes(); }
