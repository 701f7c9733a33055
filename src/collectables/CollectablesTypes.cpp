/*
 * Binds the collectable components to the names they are registered under.
 */
#include "collectables/CollectablesTypes.h"

#include "collectables/Coin.h"
#include "collectables/CollectablesPicker.h"
#include "collectables/InstantCureBonus.h"
#include "collectables/MagnetizeToPlayer.h"
#include "collectables/XPPicker.h"
#include "collectables/XPPoint.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterCollectablesTypes() {
  using Engine::ComponentRegistry;
  // The classes live in Quarn::Gameplay, Quarn and the global namespace, but each name is the bare
  // class name, so a new class needs a name not used here yet.
  ComponentRegistry::Add<Quarn::Gameplay::Coin>("Coin");
  ComponentRegistry::Add<Quarn::InstantCureBonus>("InstantCureBonus");
  ComponentRegistry::Add<Quarn::Gameplay::CollectablesPicker>("CollectablesPicker");
  ComponentRegistry::Add<Quarn::Gameplay::MagnetizeToPlayer>("MagnetizeToPlayer");
  ComponentRegistry::Add<XPPoint>("XPPoint");
  ComponentRegistry::Add<XPPicker>("XPPicker");
}
