#pragma once
// SaveStores: where game code finds the player's save stores. The application opens one
// Engine::SaveDatabase per process at start-up and installs it here; tests install their own.
// The database stays owned by whoever opened it and must outlive its installation (install
// nullptr before closing it). Using a store while none is installed throws std::runtime_error
// "No save database is open". Frame-loop thread only.

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveDatabase.h"

namespace Quarn::Databases {

class SaveStores {
public:
  static void Install(Engine::SaveDatabase* database);
  static bool IsOpen();
  static Engine::SaveDatabase& Database();
  static Engine::KeyValueStore& KeyValues() { return Database().KeyValues(); }
  static Engine::PreferenceStore& Preferences() { return Database().Preferences(); }

  // The value of a store call, or std::runtime_error carrying the store's message.
  template <typename T> static T Check(Engine::Result<T> result) {
    if (!result.Ok()) Fail(result.Error());
    return std::move(result.Value());
  }
  static void Check(const Engine::Result<void>& result) {
    if (!result.Ok()) Fail(result.Error());
  }

private:
  [[noreturn]] static void Fail(const std::string& message);
};

// Installs a database for the lifetime of the scope (tests, tools).
class ScopedSaveStores {
public:
  explicit ScopedSaveStores(Engine::SaveDatabase& database) { SaveStores::Install(&database); }
  ~ScopedSaveStores() { SaveStores::Install(nullptr); }
  ScopedSaveStores(const ScopedSaveStores&) = delete;
  ScopedSaveStores& operator=(const ScopedSaveStores&) = delete;
};

} // namespace Quarn::Databases
