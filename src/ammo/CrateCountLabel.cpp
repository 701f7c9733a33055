/*
 * Turns the store's projectile count into decimal text, looking the store up on every call.
 */
#include "ammo/CrateCountLabel.h"

#include "ammo/Storage.h"
#include "core/CommonGameplayFacade.h"

std::string CrateCountLabel::GetText() {
  const Storage* storage = Quarn::Core::CommonGameplayFacade::_storage();
  return std::to_string(storage ? storage->ProjectilesCount() : 0);
}
