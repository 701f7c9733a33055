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
#include <cctype>
#include <cerrno>
#include <cstring>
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

// Either a working connection, or why the file on disk is unusable (damaged: SQLite read it and
// found it corrupt or foreign), or why it could not be used at all (failed: the disk, the folder's
// permissions, SQLite itself; nothing to do with the player's bytes, so they are left alone).
struct Attempt {
  std::unique_ptr<SqliteConnection> connection;
  std::string damaged;
  std::string failed;
};

// SQLite's verdict that the bytes themselves are bad; every other code is about running them.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// What stopped SQLite, in the player's words: "disk full", "permission denied"... with SQLite's
// own message after it.
std::string FailureReason(int code, int systemError, const std::string& message) {
  std::string reason;
  if ((code & 0xff) == SQLITE_FULL || systemError == ENOSPC)
    reason = "disk full";
  else if ((code & 0xff) == SQLITE_READONLY && systemError == 0)
    reason = "read-only file or folder";
  else if (systemError != 0)
    reason = std::strerror(systemError);
  else
    return message;
  if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return message.empty() || message == reason ? reason : reason + " (" + message + ")";
}

// Either problems SQLite found in the file (its integrity check, a foreign table) or the code of
// a call that failed on the way.
struct Check {
  std::string problems;
  int code = SQLITE_OK;
};

// Text of the first rows of `PRAGMA integrity_check`, or empty when it says "ok".
Check IntegrityProblems(SqliteConnection& connection) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(connection.Handle(), "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return {connection.LastError(), connection.LastCode()};
  }
  Check check;
  int rows = 0;
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const std::string row = text ? text : "";
    if (rows == 0 && row == "ok") continue;
    if (rows++ < 3) check.problems += (check.problems.empty() ? "" : "; ") + row;
  }
  if (step != SQLITE_DONE && check.problems.empty()) check = {connection.LastError(), connection.LastCode()};
  sqlite3_finalize(statement);
  return check;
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
Check ForeignTables(SqliteConnection& connection) {
  const std::array<std::pair<std::string, std::string>, 4> tables{{
      {KeyValueStore::TableName, "key, type, value"},
      {PreferenceStore::TableName, "key, type, value"},
      {AnalyticsLog::TableName, "id, name, fields, time"},
      {SavedValueTable::QuarantineTable, "id, store, key, type, value, problem, time"},
  }};
  for (const auto& [table, columns] : tables) {
    sqlite3_stmt* statement = connection.Prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    if (!statement) return {connection.LastError(), connection.LastCode()};
    int step;
    {
      StatementUse use(statement);
      use.BindText(1, table);
      step = use.Step();
    }
    if (step != SQLITE_ROW && step != SQLITE_DONE) return {connection.LastError(), connection.LastCode()};
    if (step == SQLITE_DONE) continue;
    sqlite3_stmt* probe = nullptr;
    const std::string sql = "SELECT " + columns + " FROM " + table + " LIMIT 0";
    const int prepared = sqlite3_prepare_v2(connection.Handle(), sql.c_str(), -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (prepared == SQLITE_ERROR)
      return {"the table " + table + " does not hold save data: " + connection.LastError(), SQLITE_CORRUPT};
    if (prepared != SQLITE_OK) return {connection.LastError(), connection.LastCode()};
  }
  return {};
}

// Empty when the file is empty (SQLite starts a fresh database in it) or begins with SQLite's
// header; otherwise what is wrong with it, and whether that is the bytes (damaged) or the reading.
Check HeaderProblem(const fs::path& file) {
  static constexpr char Magic[] = "SQLite format 3"; // 16 bytes with its terminating zero
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) return {"cannot read it", SQLITE_IOERR_READ};
  char header[sizeof Magic] = {};
  in.read(header, sizeof header);
  const auto got = in.gcount();
  if (got == 0) return {};
  if (got < static_cast<std::streamsize>(sizeof header) || !std::equal(header, header + sizeof header, Magic))
    return {"not a SQLite file", SQLITE_NOTADB};
  return {};
}

Attempt TryOpen(const fs::path& file) {
  Attempt attempt;
  std::error_code error;
  const bool existed = fs::exists(fs::symlink_status(file, error));
  auto stop = [&](const std::string& why, int code, int systemError) {
    ((existed && IsDamage(code)) ? attempt.damaged : attempt.failed) = FailureReason(code, systemError, why);
    attempt.connection.reset();
    return std::move(attempt);
  };
  auto stopOnCheck = [&](const Check& check) {
    // Problems reported by a check that ran are about the bytes; a check that could not run
    // carries the code of what stopped it.
    const int code = check.code == SQLITE_OK ? SQLITE_CORRUPT : check.code;
    return stop(check.problems, code,
                attempt.connection && check.code != SQLITE_OK ? attempt.connection->LastSystemError() : 0);
  };

  // A file that is not SQLite at all is judged before SQLite touches it or its sidecars.
  if (existed) {
    if (auto check = HeaderProblem(file); !check.problems.empty()) {
      const int systemError = errno;
      return stop(check.problems, check.code, check.code == SQLITE_NOTADB ? 0 : systemError);
    }
  }

  sqlite3* handle = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (!handle) {
    attempt.failed = "SQLite is out of memory";
    return attempt;
  }
  attempt.connection = std::make_unique<SqliteConnection>(handle, file);
  auto stopOnSqlite = [&](const std::string& why) {
    return stop(why, attempt.connection->LastCode(), attempt.connection->LastSystemError());
  };
  if (opened != SQLITE_OK) return stopOnSqlite(attempt.connection->LastError());
  sqlite3_extended_result_codes(handle, 1);
  sqlite3_busy_timeout(handle, 2000);
  // Until the file is known to be sound, closing must not checkpoint a WAL into it.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite falls back to reading a file it may not write: a save that cannot save is no save.
  if (sqlite3_db_readonly(handle, "main") == 1) return stop("", SQLITE_READONLY, 0);

  if (auto check = IntegrityProblems(*attempt.connection); !check.problems.empty()) return stopOnCheck(check);

  const int version = std::atoi(PragmaValue(*attempt.connection, "PRAGMA user_version").c_str());
  if (version > SaveDatabase::SchemaVersion) {
    attempt.failed = "the file was written by a newer version of the game (save format " + std::to_string(version) +
                     ", this build reads up to " + std::to_string(SaveDatabase::SchemaVersion) + ")";
    attempt.connection.reset();
    return attempt;
  }

  // Checked before anything is written, so a file set aside keeps its bytes.
  if (auto check = ForeignTables(*attempt.connection); !check.problems.empty()) return stopOnCheck(check);

  if (PragmaValue(*attempt.connection, "PRAGMA journal_mode = WAL") != "wal")
    return stopOnSqlite("cannot switch to WAL mode: " + attempt.connection->LastError());
  // NORMAL with WAL: a write that returned is in the log file before the call returns, so it
  // survives the game crashing or being killed; only a power cut can lose the last writes. FULL
  // would wait for the disk on every write (milliseconds on a phone, inside the frame).
  if (auto why = attempt.connection->Execute("PRAGMA synchronous = NORMAL"); !why.empty()) return stopOnSqlite(why);

  // The quarantine table is new beside the others; files without it stay format 1 and older
  // builds, which look only at their own tables, still read the file.
  const std::string schema = "BEGIN IMMEDIATE;" + SavedValueTable::CreateSql(KeyValueStore::TableName) + ";" +
                             SavedValueTable::CreateSql(PreferenceStore::TableName) + ";" +
                             "CREATE TABLE IF NOT EXISTS " + AnalyticsLog::TableName +
                             " (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, fields TEXT NOT NULL,"
                             " time REAL NOT NULL);" +
                             SavedValueTable::CreateQuarantineSql() +
                             ";PRAGMA user_version = " + std::to_string(SaveDatabase::SchemaVersion) + ";COMMIT;";
  if (auto why = attempt.connection->Execute(schema.c_str()); !why.empty()) {
    const int code = attempt.connection->LastCode();
    const int systemError = attempt.connection->LastSystemError();
    attempt.connection->Execute("ROLLBACK");
    return stop("cannot create the save tables: " + why, code, systemError);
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

// Renames the file (when there is one) and its sidecars to a fresh name beside it; returns the new
// name of the file.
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
  if (fs::exists(fs::symlink_status(file, error))) {
    fs::rename(file, target, error);
    if (error) return Failure{"could not move it to \"" + target.string() + "\": " + error.message()};
  }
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

const char* KindName(fs::file_type type) {
  switch (type) {
  case fs::file_type::directory:
    return "a folder";
  case fs::file_type::fifo:
    return "a FIFO";
  case fs::file_type::character:
    return "a character device";
  case fs::file_type::block:
    return "a block device";
  case fs::file_type::socket:
    return "a socket";
  default:
    return "something that is not a file";
  }
}

// The first sidecar (a -wal or -journal file) found beside a missing save file: its changes
// belong to a database that is gone and cannot be applied to a fresh one. Empty when none.
std::string OrphanSidecars(const fs::path& file) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(file, error))) return {};
  for (const char* sidecar : {"-wal", "-journal"})
    if (fs::exists(fs::symlink_status(file.string() + sidecar, error))) return file.string() + sidecar;
  return {};
}

} // namespace

SaveDatabase::SaveDatabase(std::unique_ptr<State> state) : _state(std::move(state)) {}
SaveDatabase::SaveDatabase(SaveDatabase&&) noexcept = default;
SaveDatabase& SaveDatabase::operator=(SaveDatabase&&) noexcept = default;
SaveDatabase::~SaveDatabase() = default;

Result<SaveDatabase> SaveDatabase::Open(const fs::path& folder) {
  if (auto made = SaveFolder::Ensure(folder); !made) return Failure{made.Error()};
  const fs::path file = folder / FileName;

  // Opening a FIFO or a device would wait forever or read what is not a save; a folder where a
  // sidecar belongs makes every write fail. Nothing is moved: the player put it there.
  for (const fs::path& path : {file, fs::path(file.string() + Sidecars[0]), fs::path(file.string() + Sidecars[1]),
                               fs::path(file.string() + Sidecars[2])}) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::exists(status) && !fs::is_regular_file(status))
      return Failure{"Save file \"" + path.string() + "\": expected a regular file, found " + KindName(status.type())};
  }

  std::optional<fs::path> setAside;
  if (auto orphans = OrphanSidecars(file); !orphans.empty()) {
    auto moved = SetAside(file);
    if (!moved)
      return Failure{"Save file \"" + file.string() + "\" is missing but \"" + orphans + "\" is there, and " +
                     moved.Error()};
    Log::Error("Save file \"" + file.string() + "\" is missing but \"" + orphans + "\" is there; moved it to \"" +
               moved->string() + orphans.substr(file.string().size()) + "\" and started a fresh save");
    setAside = *moved;
  }

  Attempt attempt = TryOpen(file);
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
    return Failure{"Cannot open the save folder \"" + folder.string() + "\": " + why + "; the save was left as it is"};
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

Result<void> SaveDatabase::Atomically(const std::function<void()>& work) {
  assert(_state && "SaveDatabase used after it was moved from");
  Transaction transaction(*_state->connection);
  work();
  const std::string error = transaction.BeginError().empty() ? transaction.Commit() : transaction.BeginError();
  if (!error.empty()) return Failure{"Save file \"" + FilePath().string() + "\": could not save together: " + error};
  return {};
}

Result<void> SaveDatabase::CheckIntegrity() {
  assert(_state && "SaveDatabase used after it was moved from");
  if (auto check = IntegrityProblems(*_state->connection); !check.problems.empty())
    return Failure{"Save file \"" + FilePath().string() + "\" fails its integrity check: " + check.problems};
  return {};
}

} // namespace Engine
