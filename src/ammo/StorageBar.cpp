/*
 * Turns the store's crate count into a fill fraction: 25 crates give 0.5.
 */
#include "ammo/StorageBar.h"

#include "ammo/Storage.h"

float StorageBar::Calculate() {
  const Storage* storage = Quarn::Core::CommonGameplayFacade::_storage();
  return storage ? static_cast<float>(storage->ProjectilesCount()) / static_cast<float>(Storage::MaxProjectiles) : 0.0f;
}
