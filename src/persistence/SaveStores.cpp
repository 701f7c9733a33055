#include "persistence/SaveStores.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace Quarn::Databases {

namespace {
Engine::SaveDatabase* installed = nullptr;
// Set by the first failed call after a success: later failures are the same trouble.
bool failing = false;
// Open Atomically calls: a write inside one has not reached the file yet, so its success says
// nothing about saving until the whole commits.
int atomicDepth = 0;
} // namespace

bool SaveStores::Atomically(const std::function<void()>& work) {
  struct Depth {
    Depth() { ++atomicDepth; }
    ~Depth() { --atomicDepth; }
  };
  Engine::Result<void> result;
  {
    const Depth inside;
    result = Database().Atomically(work);
  }
  return Report(result);
}

void SaveStores::Install(Engine::SaveDatabase* database) {
  installed = database;
  // A new database starts without a failure on record, so its first failed call is logged.
  failing = false;
}

bool SaveStores::IsOpen() { return installed != nullptr; }

Engine::SaveDatabase& SaveStores::Database() {
  if (!installed) throw std::runtime_error("No save database is open");
  return *installed;
}

bool SaveStores::Report(const Engine::Result<void>& result) {
  if (result.Ok()) {
    if (atomicDepth > 0) return true;
    if (failing) Engine::Log::Info("Saving works again");
    failing = false;
    return true;
  }
  if (!failing)
    Engine::Log::Error(result.Error() + "; the game goes on, keeping its values in memory until saving works again");
  failing = true;
  return false;
}

void SaveStores::Fail(const std::string& message) { throw std::runtime_error(message); }

} // namespace Quarn::Databases
