#pragma once
// A real save database in a temporary folder, installed as the game's stores (SaveStores) from
// construction to destruction: the fixture of tests whose game code saves. A database that
// cannot be opened fails the test and leaves the stores uninstalled.

#include "support/TempDir.h"

#include "engine/storage/SaveDatabase.h"

#include <optional>
#include <string>

namespace TestSupport {

class InstalledSave {
public:
  explicit InstalledSave(const std::string& prefix = "cropfire-save");
  ~InstalledSave();
  InstalledSave(const InstalledSave&) = delete;
  InstalledSave& operator=(const InstalledSave&) = delete;

  // Null when it could not be opened.
  Engine::SaveDatabase* operator->() { return _save ? &*_save : nullptr; }
  Engine::SaveDatabase* Database() { return _save ? &*_save : nullptr; }
  const TempDir& Folder() const { return _folder; }

private:
  TempDir _folder;
  std::optional<Engine::SaveDatabase> _save;
};

} // namespace TestSupport
