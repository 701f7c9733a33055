#pragma once
// The player's save file: one SQLite database, `save.db`, in a save folder (see SaveFolder.h),
// holding the key-value store, the preference store and the local analytics log.
//
// Ownership: whoever opens it owns it (the app opens one per process). The stores it hands out
// are owned by it and live exactly as long as it does; moving the database keeps them valid.
// Main thread only.
//
// The file is in WAL mode with full sync: every write of the stores is its own committed
// transaction and survives a crash of the game once it returns.
//
// Damaged saves: when SQLite reads the file at start and finds it damaged (not a SQLite file, a
// failed integrity check, tables of this build's names with other columns), it is renamed aside
// as `save.db.corrupt-YYYYMMDD-HHMMSS` (local time; `-2`, `-3`... when that name is taken)
// together with its `-wal`, `-shm` and `-journal` sidecars, one line saying where it went is
// written through Engine::Log::Error, and a fresh, empty save is started. A `-wal` or `-journal`
// left without its `save.db` is set aside the same way. The player's bytes are never overwritten
// or deleted.
//
// Everything else leaves the files as they are and fails the open with one line:
//   - `save.db` or a sidecar that is not a regular file (a FIFO, a device, a folder):
//     `Save file "PATH": expected a regular file, found a FIFO`;
//   - the disk, the folder or SQLite failing (full disk, read-only folder or file, I/O error):
//     `Cannot open the save folder "DIR": disk full (...); the save was left as it is`;
//   - a file written by a newer build (a higher schema version).

#include "engine/core/Result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Engine {

class KeyValueStore;
class PreferenceStore;
class AnalyticsLog;

class SaveDatabase {
public:
  static constexpr const char* FileName = "save.db";
  static constexpr int SchemaVersion = 1;

  // Opens (or creates) `folder`/save.db; creates the folder when missing. Fails as above, and when
  // the folder cannot be created or a damaged file cannot be moved aside.
  [[nodiscard]] static Result<SaveDatabase> Open(const std::filesystem::path& folder);
  // SaveFolder::Resolve(overrideDir), then Open.
  [[nodiscard]] static Result<SaveDatabase> OpenDefault(std::string_view overrideDir = {});

  SaveDatabase(SaveDatabase&&) noexcept;
  SaveDatabase& operator=(SaveDatabase&&) noexcept;
  ~SaveDatabase();

  KeyValueStore& KeyValues();
  PreferenceStore& Preferences();
  AnalyticsLog& Analytics();

  const std::filesystem::path& FilePath() const;
  // Where a damaged file (or the sidecars of a missing one) found by this open was moved, if any.
  const std::optional<std::filesystem::path>& SetAsidePath() const;

  // Runs `work` with every write it makes to this database's stores in one transaction, so that
  // a crash keeps all of them or none (each write inside commits only with the whole). A call
  // inside another joins it. Fails with `Save file "PATH": could not save together: <message>`
  // when the transaction does not commit (everything in it is then rolled back; the stores' own
  // failures inside are reported by them as usual) or cannot begin (the work then runs with each
  // write committed on its own). An exception from `work` rolls everything back and goes on.
  [[nodiscard]] Result<void> Atomically(const std::function<void()>& work);

  // Runs SQLite's integrity check now; Ok when the file is sound.
  [[nodiscard]] Result<void> CheckIntegrity();

private:
  struct State;
  explicit SaveDatabase(std::unique_ptr<State> state);
  std::unique_ptr<State> _state;
};

} // namespace Engine
