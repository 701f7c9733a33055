#pragma once
// SaveStores: where game code finds the player's save stores. The application opens one
// Engine::SaveDatabase per process at start-up and installs it here; tests install their own.
// The database stays owned by whoever opened it and must outlive its installation (install
// nullptr before closing it). Using a store while none is installed throws std::runtime_error
// "No save database is open" (a programmer error). Frame-loop thread only.
//
// A save never ends the game. Store calls made during play go through Report: a failed call (disk
// full, file locked, I/O error) is logged once through Engine::Log::Error with the store's message
// and the caller keeps its value in memory and tries again at its next write. Further failures are
// not logged again until a call has succeeded (then "Saving works again" is logged once).

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveDatabase.h"

#include <functional>
#include <optional>
#include <string>

namespace Quarn::Databases {

class SaveStores {
public:
  static void Install(Engine::SaveDatabase* database);
  static bool IsOpen();
  static Engine::SaveDatabase& Database();
  static Engine::KeyValueStore& KeyValues() { return Database().KeyValues(); }
  static Engine::PreferenceStore& Preferences() { return Database().Preferences(); }

  // Runs `work` with all its store writes in one transaction (SaveDatabase::Atomically); a failure
  // is reported as above and answers false. Calls inside that succeed count as saved only when the
  // whole commits (a write to a full disk can succeed inside and fail at the commit).
  static bool Atomically(const std::function<void()>& work);

  // True when the call succeeded; else false, logged as above.
  static bool Report(const Engine::Result<void>& result);
  // The value of the call, or empty when it failed (logged as above).
  template <typename T> static std::optional<T> Report(Engine::Result<T> result) {
    if (!Report(result.Ok() ? Engine::Result<void>() : Engine::Result<void>(Engine::Failure{result.Error()})))
      return std::nullopt;
    return std::move(result.Value());
  }

  // The value of a store call, or std::runtime_error carrying the store's message (tools and
  // tests that must stop on a failure; play code uses Report).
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
