#include "engine/storage/SaveDatabase.h"

#include "engine/core/Log.h"
#include "engine/storage/AnalyticsLog.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveFolder.h"
#include "engine/storage/SavedValueTable.h"
#include "engine/storage/SqliteConnection.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <ctime>
#include <fstream>
#include <string>
#include <utility>

namespace Engine {

namespace fs = std::filesystem;

struct SaveDatabase::State {
  explicit State(std::unique_ptr<SqliteConnection> open)
      : connection(std::move(open)), keyValues(*connection), preferences(*connection), analytics(*connection) {}

  std::unique_ptr<SqliteConnection> connection;
  KeyValueStore keyValues;
  PreferenceStore preferences;
  AnalyticsLog analytics;
  std::optional<fs::path> setAside;
};

namespace {

constexpr std::array<const char*, 3> Sidecars{"-wal", "-shm", "-journal"};

// Either a working connection, or why the file on disk is unusable (damaged), or why SQLite could
// not run at all (failed: nothing to do with the player's file, so it is left alone).
struct Attempt {
  std::unique_ptr<SqliteConnection> connection;
  std::string damaged;
  std::string failed;
};

// Text of the first rows of `PRAGMA integrity_check`, or empty when it says "ok".
std::string IntegrityProblems(SqliteConnection& connection) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(connection.Handle(), "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return connection.LastError();
  }
  std::string problems;
  int rows = 0;
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const std::string row = text ? text : "";
    if (rows == 0 && row == "ok") continue;
    if (rows++ < 3) problems += (problems.empty() ? "" : "; ") + row;
  }
  if (step != SQLITE_DONE && problems.empty()) problems = connection.LastError();
  sqlite3_finalize(statement);
  return problems;
}

// Runs a pragma that answers one row and returns that text; empty on failure.
std::string PragmaValue(SqliteConnection& connection, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  std::string value;
  if (sqlite3_prepare_v2(connection.Handle(), sql, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    value = text ? text : "";
  }
  sqlite3_finalize(statement);
  return value;
}

// Tables of this build's names but other columns (a foreign or hand-edited file): what is wrong,
// or empty when every table is either absent or usable.
std::string ForeignTables(SqliteConnection& connection) {
  const std::array<std::pair<std::string, std::string>, 3> tables{{
      {KeyValueStore::TableName, "key, type, value"},
      {PreferenceStore::TableName, "key, type, value"},
      {AnalyticsLog::TableName, "id, name, fields, time"},
  }};
  for (const auto& [table, columns] : tables) {
    sqlite3_stmt* statement = connection.Prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    if (!statement) return connection.LastError();
    bool present;
    {
      StatementUse use(statement);
      use.BindText(1, table);
      present = use.Step() == SQLITE_ROW;
    }
    if (!present) continue;
    sqlite3_stmt* probe = nullptr;
    const std::string sql = "SELECT " + columns + " FROM " + table + " LIMIT 0";
    const bool usable = sqlite3_prepare_v2(connection.Handle(), sql.c_str(), -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    if (!usable) return "the table " + table + " does not hold save data: " + connection.LastError();
  }
  return {};
}

// Empty when the file is empty (SQLite starts a fresh database in it) or begins with SQLite's
// header; otherwise what is wrong with it.
std::string HeaderProblem(const fs::path& file) {
  static constexpr char Magic[] = "SQLite format 3"; // 16 bytes with its terminating zero
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot read the file";
  char header[sizeof Magic] = {};
  in.read(header, sizeof header);
  const auto got = in.gcount();
  if (got == 0) return {};
  if (got < static_cast<std::streamsize>(sizeof header) || !std::equal(header, header + sizeof header, Magic))
    return "not a SQLite file";
  return {};
}

Attempt TryOpen(const fs::path& file) {
  Attempt attempt;
  std::error_code error;
  const bool existed = fs::exists(fs::symlink_status(file, error));
  // The player's file is at fault: it gets set aside.
  auto unusable = [&](std::string why) {
    (existed ? attempt.damaged : attempt.failed) = std::move(why);
    attempt.connection.reset();
    return std::move(attempt);
  };
  // SQLite or the system is at fault (read-only file, no shared memory...): the file stays put.
  auto cannotRun = [&](std::string why) {
    attempt.failed = std::move(why);
    attempt.connection.reset();
    return std::move(attempt);
  };

  // A file that is not SQLite at all is judged before SQLite touches it or its sidecars.
  if (existed) {
    if (auto why = HeaderProblem(file); !why.empty()) {
      attempt.damaged = std::move(why);
      return attempt;
    }
  }

  sqlite3* handle = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (!handle) {
    attempt.failed = "SQLite is out of memory";
    return attempt;
  }
  attempt.connection = std::make_unique<SqliteConnection>(handle, file);
  if (opened != SQLITE_OK) return unusable(attempt.connection->LastError());
  sqlite3_extended_result_codes(handle, 1);
  sqlite3_busy_timeout(handle, 2000);
  // Until the file is known to be sound, closing must not checkpoint a WAL into it.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  if (auto problems = IntegrityProblems(*attempt.connection); !problems.empty()) return unusable(problems);

  const int version = std::atoi(PragmaValue(*attempt.connection, "PRAGMA user_version").c_str());
  if (version > SaveDatabase::SchemaVersion)
    return cannotRun("the file was written by a newer version of the game (save format " + std::to_string(version) +
                     ", this build reads up to " + std::to_string(SaveDatabase::SchemaVersion) + ")");

  // Checked before anything is written, so a file set aside keeps its bytes.
  if (auto why = ForeignTables(*attempt.connection); !why.empty()) return unusable(why);

  if (PragmaValue(*attempt.connection, "PRAGMA journal_mode = WAL") != "wal")
    return cannotRun("cannot switch to WAL mode: " + attempt.connection->LastError());
  // NORMAL with WAL: a write that returned is in the log file before the call returns, so it
  // survives the game crashing or being killed; only a power cut can lose the last writes. FULL
  // would wait for the disk on every write (milliseconds on a phone, inside the frame).
  if (auto why = attempt.connection->Execute("PRAGMA synchronous = NORMAL"); !why.empty()) return cannotRun(why);

  const std::string schema = "BEGIN IMMEDIATE;" + SavedValueTable::CreateSql(KeyValueStore::TableName) + ";" +
                             SavedValueTable::CreateSql(PreferenceStore::TableName) + ";" +
                             "CREATE TABLE IF NOT EXISTS " + AnalyticsLog::TableName +
                             " (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, fields TEXT NOT NULL,"
                             " time REAL NOT NULL);"
                             "PRAGMA user_version = " +
                             std::to_string(SaveDatabase::SchemaVersion) + ";COMMIT;";
  if (auto why = attempt.connection->Execute(schema.c_str()); !why.empty()) {
    attempt.connection->Execute("ROLLBACK");
    return cannotRun("cannot create the save tables: " + why);
  }
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return attempt;
}

std::string TimestampSuffix() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the file and its sidecars to a fresh name beside it; returns the new name of the file.
Result<fs::path> SetAside(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + TimestampSuffix();
  auto taken = [](const fs::path& candidate) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(candidate, error))) return true;
    for (const char* sidecar : Sidecars)
      if (fs::exists(fs::symlink_status(candidate.string() + sidecar, error))) return true;
    return false;
  };
  fs::path target = base;
  for (int number = 2; taken(target); ++number) target = base + "-" + std::to_string(number);

  std::error_code error;
  fs::rename(file, target, error);
  if (error) return Failure{"could not move it to \"" + target.string() + "\": " + error.message()};
  for (const char* sidecar : Sidecars) {
    const fs::path from = file.string() + sidecar;
    if (!fs::exists(fs::symlink_status(from, error))) continue;
    fs::rename(from, target.string() + sidecar, error);
    // A stale sidecar left beside a fresh file could be read into it: better to stop here.
    if (error)
      return Failure{"moved it to \"" + target.string() + "\" but could not move \"" + from.string() +
                     "\": " + error.message()};
  }
  return target;
}

} // namespace

SaveDatabase::SaveDatabase(std::unique_ptr<State> state) : _state(std::move(state)) {}
SaveDatabase::SaveDatabase(SaveDatabase&&) noexcept = default;
SaveDatabase& SaveDatabase::operator=(SaveDatabase&&) noexcept = default;
SaveDatabase::~SaveDatabase() = default;

Result<SaveDatabase> SaveDatabase::Open(const fs::path& folder) {
  if (auto made = SaveFolder::Ensure(folder); !made) return Failure{made.Error()};
  const fs::path file = folder / FileName;

  Attempt attempt = TryOpen(file);
  std::optional<fs::path> setAside;
  if (!attempt.damaged.empty()) {
    auto moved = SetAside(file);
    if (!moved)
      return Failure{"Save file \"" + file.string() + "\" is damaged (" + attempt.damaged + ") and " + moved.Error()};
    Log::Error("Save file \"" + file.string() + "\" is damaged (" + attempt.damaged + "); moved it to \"" +
               moved->string() + "\" and started a fresh save");
    setAside = *moved;
    attempt = TryOpen(file);
  }
  if (!attempt.connection) {
    const std::string& why = attempt.failed.empty() ? attempt.damaged : attempt.failed;
    return Failure{"Cannot open save file \"" + file.string() + "\": " + why};
  }
  auto state = std::make_unique<State>(std::move(attempt.connection));
  state->setAside = std::move(setAside);
  return SaveDatabase(std::move(state));
}

Result<SaveDatabase> SaveDatabase::OpenDefault(std::string_view overrideDir) {
  auto folder = SaveFolder::Resolve(overrideDir);
  if (!folder) return Failure{folder.Error()};
  return Open(*folder);
}

KeyValueStore& SaveDatabase::KeyValues() {
  assert(_state && "SaveDatabase used after it was moved from");
  return _state->keyValues;
}

PreferenceStore& SaveDatabase::Preferences() {
  assert(_state && "SaveDatabase used after it was moved from");
  return _state->preferences;
}

AnalyticsLog& SaveDatabase::Analytics() {
  assert(_state && "SaveDatabase used after it was moved from");
  return _state->analytics;
}

const fs::path& SaveDatabase::FilePath() const {
  assert(_state && "SaveDatabase used after it was moved from");
  return _state->connection->File();
}

const std::optional<fs::path>& SaveDatabase::SetAsidePath() const {
  assert(_state && "SaveDatabase used after it was moved from");
  return _state->setAside;
}

Result<void> SaveDatabase::CheckIntegrity() {
  assert(_state && "SaveDatabase used after it was moved from");
  if (auto problems = IntegrityProblems(*_state->connection); !problems.empty())
    return Failure{"Save file \"" + FilePath().string() + "\" fails its integrity check: " + problems};
  return {};
}

} // namespace Engine
