/*
 * Owns one SQLite handle, caches the statements prepared on it and runs work in transactions that
 * can nest. Prepare hands out cached statements that stay the connection's property, so users
 * reset them but never finalize them. A Transaction begins in its constructor and is undone by its
 * destructor unless Commit succeeded; a failed begin is kept and returned again by Commit.
 */
#include "engine/storage/SqliteConnection.h"

#include <utility>

namespace Engine {

SqliteConnection::SqliteConnection(sqlite3* handle, std::filesystem::path file)
    : _handle(handle), _file(std::move(file)) {}

SqliteConnection::~SqliteConnection() {
  // Statements go first: with any left unfinalized, sqlite3_close_v2 would keep the connection
  // alive.
  for (auto& [sql, statement] : _statements) sqlite3_finalize(statement);
  sqlite3_close_v2(_handle);
}

std::string SqliteConnection::LastError() const { return sqlite3_errmsg(_handle); }

sqlite3_stmt* SqliteConnection::Prepare(const std::string& sql) {
  if (auto found = _statements.find(sql); found != _statements.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(_handle, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                         nullptr) != SQLITE_OK) {
    // Nothing is cached on failure, so the next call with this text tries again.
    sqlite3_finalize(statement);
    return nullptr;
  }
  _statements.emplace(sql, statement);
  return statement;
}

std::string SqliteConnection::Execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(_handle, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
  std::string error = message ? message : LastError();
  sqlite3_free(message);
  return error.empty() ? std::string("unknown SQLite error") : error;
}

Transaction::Transaction(SqliteConnection& connection)
    : _connection(connection), _nested(sqlite3_get_autocommit(connection.Handle()) == 0) {
  // Autocommit is off inside an open transaction. Deeper levels can share the savepoint name, as
  // SQLite picks the newest match.
  _beginError = _connection.Execute(_nested ? "SAVEPOINT saved_value_update" : "BEGIN IMMEDIATE");
  _done = !_beginError.empty();
}

Transaction::~Transaction() {
  if (_done) return;
  if (_nested) {
    _connection.Execute("ROLLBACK TO saved_value_update");
    // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE removes it.
    _connection.Execute("RELEASE saved_value_update");
  } else {
    _connection.Execute("ROLLBACK");
  }
}

std::string Transaction::Commit() {
  if (_done) return _beginError.empty() ? std::string("the transaction has already ended") : _beginError;
  std::string error = _connection.Execute(_nested ? "RELEASE saved_value_update" : "COMMIT");
  // After a failed commit _done stays false, so the destructor still rolls back.
  if (error.empty()) _done = true;
  return error;
}

std::string StatementUse::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
  const int bytes = sqlite3_column_bytes(_statement, column);
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

} // namespace Engine
