#pragma once
// Private to engine/storage (never include it from a public header): the one SQLite connection
// behind a SaveDatabase and its cache of prepared statements. Main thread only.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

class SqliteConnection {
public:
  // Takes ownership of an open handle.
  SqliteConnection(sqlite3* handle, std::filesystem::path file);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  sqlite3* Handle() const { return _handle; }
  const std::filesystem::path& File() const { return _file; }
  std::string LastError() const;

  // The statement for this SQL text, prepared on first use and kept until the connection closes.
  // nullptr when it does not prepare (LastError says why).
  sqlite3_stmt* Prepare(const std::string& sql);

  // Runs SQL without results (schema, pragmas). Returns an empty text on success, else the error.
  std::string Execute(const char* sql);

  // The result code of the last failed call (extended codes are on) and the system error behind
  // it, if any (errno).
  int LastCode() const { return sqlite3_extended_errcode(_handle); }
  int LastSystemError() const { return sqlite3_system_errno(_handle); }

private:
  sqlite3* _handle;
  std::filesystem::path _file;
  std::unordered_map<std::string, sqlite3_stmt*> _statements;
};

// One use of a cached statement: binds parameters (1-based) and resets the statement and its
// bindings when it goes out of scope, so no read transaction stays open between calls.
class StatementUse {
public:
  explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
  ~StatementUse() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  sqlite3_stmt* Get() const { return _statement; }
  bool BindText(int index, std::string_view text) {
    return sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
  }
  bool BindInt(int index, std::int64_t value) { return sqlite3_bind_int64(_statement, index, value) == SQLITE_OK; }
  bool BindReal(int index, double value) { return sqlite3_bind_double(_statement, index, value) == SQLITE_OK; }
  int Step() { return sqlite3_step(_statement); }
  std::string ColumnText(int column) const;

private:
  sqlite3_stmt* _statement;
};

// One atomic unit of work: BEGIN IMMEDIATE when no transaction is open (the write lock is taken at
// once, so a read-modify-write cannot be overtaken between its read and its write), a savepoint
// inside an open one. Rolled back unless Commit() succeeded.
class Transaction {
public:
  explicit Transaction(SqliteConnection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Empty when the transaction began; else SQLite's message.
  const std::string& BeginError() const { return _beginError; }
  // Empty on success; else SQLite's message (the work is then rolled back).
  std::string Commit();

private:
  SqliteConnection& _connection;
  std::string _beginError;
  bool _nested;
  bool _done = false;
};

} // namespace Engine
