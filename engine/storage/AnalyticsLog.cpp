/*
 * Stores analytics events as rows in the save file and reads them back in id order. Both methods
 * prepare a statement on the shared connection, bind and step it through a StatementUse, and turn
 * any SQLite error into a Failure naming the file. The log holds only a reference, so the
 * connection must outlive it.
 */
#include "engine/storage/AnalyticsLog.h"

#include "engine/storage/SqliteConnection.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

const std::string AppendSql = "INSERT INTO analytics_events (name, fields, time) VALUES (?1, ?2, ?3)";
const std::string ReadSql = "SELECT id, name, fields, time FROM analytics_events WHERE id > ?1 ORDER BY id";

} // namespace

AnalyticsLog::AnalyticsLog(SqliteConnection& connection) : _connection(connection) {}

Result<void> AnalyticsLog::Append(std::string_view name, std::string_view fieldsJson, double time) {
  if (name.empty()) return Failure{"Analytics event without a name"};
  // Exceptions are off, so malformed text comes back as a discarded value. The parsed result
  // serves only as a check; the caller's text is what gets bound.
  const auto fields = nlohmann::json::parse(fieldsJson, nullptr, false);
  if (fields.is_discarded() || !fields.is_object())
    return Failure{"Analytics event \"" + std::string(name) +
                   "\": fields are not a JSON object: " + std::string(fieldsJson)};
  auto fail = [&] {
    return Failure{"Save file \"" + _connection.File().string() + "\": could not append analytics event \"" +
                   std::string(name) + "\": " + _connection.LastError()};
  };
  sqlite3_stmt* statement = _connection.Prepare(AppendSql);
  if (!statement) return fail();
  StatementUse use(statement);
  // The chain stops at the first failed bind, so a half-bound row is never stepped. An INSERT
  // yields no rows, hence success is SQLITE_DONE.
  if (!use.BindText(1, name) || !use.BindText(2, fieldsJson) || !use.BindReal(3, time) || use.Step() != SQLITE_DONE)
    return fail();
  return {};
}

Result<std::vector<AnalyticsEvent>> AnalyticsLog::Read(std::int64_t afterId) {
  auto fail = [&] {
    return Failure{"Save file \"" + _connection.File().string() +
                   "\": could not read analytics events: " + _connection.LastError()};
  };
  sqlite3_stmt* statement = _connection.Prepare(ReadSql);
  if (!statement) return fail();
  StatementUse use(statement);
  if (!use.BindInt(1, afterId)) return fail();
  std::vector<AnalyticsEvent> events;
  int step;
  while ((step = use.Step()) == SQLITE_ROW) {
    events.push_back({sqlite3_column_int64(statement, 0), use.ColumnText(1), use.ColumnText(2),
                      sqlite3_column_double(statement, 3)});
  }
  // The loop also ends on an error, in which case the rows gathered so far are dropped rather than
  // returned as a complete list.
  if (step != SQLITE_DONE) return fail();
  return events;
}

} // namespace Engine
