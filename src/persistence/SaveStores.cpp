#include "persistence/SaveStores.h"

#include <stdexcept>

namespace Quarn::Databases {

namespace {
Engine::SaveDatabase* installed = nullptr;
}

void SaveStores::Install(Engine::SaveDatabase* database) { installed = database; }
bool SaveStores::IsOpen() { return installed != nullptr; }

Engine::SaveDatabase& SaveStores::Database() {
  if (!installed) throw std::runtime_error("No save database is open");
  return *installed;
}

void SaveStores::Fail(const std::string& message) { throw std::runtime_error(message); }

} // namespace Quarn::Databases
