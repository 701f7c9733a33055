/*
 * Keeps typed values in one SQLite table, each row holding a key, the name of its type and the
 * value. Write stores a value under the type given by its variant index, and Find reads it back,
 * checking the saved type and the column's real kind before trusting the bytes. Find reports a
 * database failure apart from an unreadable row: Read turns both into a failure, while ReadOrReset
 * copies an unreadable row to the quarantine table and puts the fallback in its place. Update
 * wraps reading, changing and writing in one transaction.
 */
#include "engine/storage/SavedValueTable.h"

#include "engine/core/Log.h"
#include "engine/storage/SqliteConnection.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

namespace Engine {

namespace {

// A new SavedType has to be added here too: TypeFromName searches this list, and a type missing
// from it would make its own saved rows count as damaged.
constexpr std::array<SavedType, 5> AllTypes{SavedType::Int, SavedType::Float, SavedType::Bool, SavedType::Text,
                                            SavedType::TextList};

std::optional<SavedType> TypeFromName(std::string_view name) {
  for (SavedType type : AllTypes)
    if (SavedTypeName(type) == name) return type;
  return std::nullopt;
}

// Adds quotes without escaping, which is enough for messages; SQL gets its keys through bound
// parameters instead.
std::string Quoted(std::string_view key) {
  std::string quoted;
  quoted.reserve(key.size() + 2);
  quoted.push_back('"');
  quoted.append(key);
  quoted.push_back('"');
  return quoted;
}

const char* ColumnKindName(int kind) {
  switch (kind) {
  case SQLITE_INTEGER:
    return "integer";
  case SQLITE_FLOAT:
    return "real";
  case SQLITE_TEXT:
    return "text";
  case SQLITE_BLOB:
    return "blob";
  default:
    return "null";
  }
}

// The value as the player would read it in a message.
std::string Describe(const SavedValue& value) {
  // The variant's alternatives must stay in the order of SavedType, because the index is cast
  // straight to the enum here, in Write and in ReadOrReset.
  switch (static_cast<SavedType>(value.index())) {
  case SavedType::Int:
    return std::to_string(std::get<0>(value));
  case SavedType::Float: {
    // A stream prints the short form, 0.5 rather than the 0.500000 of std::to_string.
    std::ostringstream out;
    out << std::get<1>(value);
    return out.str();
  }
  case SavedType::Bool:
    return std::get<2>(value) ? "true" : "false";
  case SavedType::Text:
    return Quoted(std::get<3>(value));
  case SavedType::TextList:
    // Replaces invalid UTF-8 instead of throwing, so building a message cannot fail on odd text.
    return nlohmann::json(std::get<4>(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return {};
}

} // namespace

// These names are stored in the save file, so changing one makes existing rows of that type
// unreadable.
std::string_view SavedTypeName(SavedType type) {
  switch (type) {
  case SavedType::Int:
    return "int";
  case SavedType::Float:
    return "float";
  case SavedType::Bool:
    return "bool";
  case SavedType::Text:
    return "text";
  case SavedType::TextList:
    return "text list";
  }
  return "unknown";
}

// A table name cannot be a bound parameter, so it is joined into the SQL, once also inside single
// quotes; it must be a plain identifier chosen by the code. The quarantine statement copies type
// and value straight from the row, so damaged content is kept as it was found.
SavedValueTable::SavedValueTable(SqliteConnection& connection, std::string table, std::string noun)
    : _connection(connection), _noun(std::move(noun)),
      _upsertSql("INSERT INTO " + table +
                 " (key, type, value) VALUES (?1, ?2, ?3)"
                 " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"),
      _selectSql("SELECT type, value FROM " + table + " WHERE key = ?1"),
      _deleteSql("DELETE FROM " + table + " WHERE key = ?1"),
      _quarantineSql("INSERT INTO " + std::string(QuarantineTable) +
                     " (store, key, type, value, problem, time) SELECT '" + table +
                     "', key, type, value, ?2, datetime('now') FROM " + table + " WHERE key = ?1") {}

// The value column has no declared type, so SQLite keeps the kind that was bound: the text "12"
// stays text and is not turned into a number. The kind checks in Find depend on this.
std::string SavedValueTable::CreateSql(const std::string& table) {
  return "CREATE TABLE IF NOT EXISTS " + table +
         " (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
}

// The key is not unique here, so the same key can be set aside repeatedly and each copy stays.
// type and value are undeclared in order to accept whatever the damaged row held.
std::string SavedValueTable::CreateQuarantineSql() {
  return "CREATE TABLE IF NOT EXISTS " + std::string(QuarantineTable) +
         " (id INTEGER PRIMARY KEY AUTOINCREMENT, store TEXT NOT NULL, key TEXT NOT NULL, type, value,"
         " problem TEXT NOT NULL, time TEXT NOT NULL)";
}

// Picks up the connection's last error at the moment of the call, so call it right after the
// failing step, before using the connection again.
std::string SavedValueTable::DatabaseError(std::string_view action, std::string_view key) const {
  return "Save file \"" + _connection.File().string() + "\": could not " + std::string(action) + " " + Quoted(key) +
         ": " + _connection.LastError();
}

// Type and value are replaced together, so a key may change its type. The refusals for NaN and
// invalid UTF-8 return before the statement is stepped, leaving the old row untouched.
Result<void> SavedValueTable::Write(std::string_view key, const SavedValue& value) {
  const auto type = static_cast<SavedType>(value.index());
  sqlite3_stmt* statement = _connection.Prepare(_upsertSql);
  if (!statement) return Failure{DatabaseError("save", key)};
  StatementUse use(statement);
  bool bound = use.BindText(1, key) && use.BindText(2, SavedTypeName(type));
  switch (type) {
  case SavedType::Int:
    bound = bound && use.BindInt(3, std::get<0>(value));
    break;
  case SavedType::Bool:
    bound = bound && use.BindInt(3, std::get<bool>(value) ? 1 : 0);
    break;
  case SavedType::Float: {
    const float number = std::get<float>(value);
    // SQLite keeps NaN as NULL, which would read back as damage: refuse it here instead.
    if (std::isnan(number)) return Failure{_noun + " " + Quoted(key) + ": cannot save a float that is not a number"};
    // Widening a float to SQLite's 64-bit real is exact, so the cast back in Find gives the same
    // float.
    bound = bound && use.BindReal(3, number);
    break;
  }
  case SavedType::Text:
    bound = bound && use.BindText(3, std::get<std::string>(value));
    break;
  case SavedType::TextList: {
    std::string encoded;
    try {
      // A list is stored as JSON text, for example ["a","b"]. dump() throws on invalid UTF-8 by
      // default, which becomes the failure below.
      encoded = nlohmann::json(std::get<std::vector<std::string>>(value)).dump();
    } catch (const nlohmann::json::exception&) {
      return Failure{_noun + " " + Quoted(key) + ": cannot save a text list holding text that is not valid UTF-8"};
    }
    bound = bound && use.BindText(3, encoded);
    break;
  }
  }
  if (!bound || use.Step() != SQLITE_DONE) return Failure{DatabaseError("save", key)};
  return {};
}

// Has four outcomes: a Failure when the database fails, an empty Entry when the key is missing, an
// Entry with `unreadable` set when the row cannot be used, and otherwise an Entry with the value.
// Keeping the first apart from the third matters, since a reset must follow from bad content and
// not from a failed read.
Result<SavedValueTable::Entry> SavedValueTable::Find(std::string_view key, SavedType expected, bool wide) {
  sqlite3_stmt* statement = _connection.Prepare(_selectSql);
  if (!statement) return Failure{DatabaseError("read", key)};
  StatementUse use(statement);
  if (!use.BindText(1, key)) return Failure{DatabaseError("read", key)};
  const int step = use.Step();
  if (step == SQLITE_DONE) return Entry{};
  if (step != SQLITE_ROW) return Failure{DatabaseError("read", key)};

  const std::string typeName = use.ColumnText(0);
  const auto saved = TypeFromName(typeName);
  if (!saved)
    return Entry{{}, _noun + " " + Quoted(key) + " has a damaged saved value: unknown type \"" + typeName + "\""};
  // A sound row of another type counts as unreadable as well, so ReadOrReset sets it aside and
  // replaces it.
  if (*saved != expected)
    return Entry{{},
                 _noun + " " + Quoted(key) + " is saved as " + std::string(SavedTypeName(*saved)) + ", read as " +
                     std::string(SavedTypeName(expected))};

  // Taken before the value is fetched, because SQLite's answer is undefined once a column has been
  // converted to another type.
  const int kind = sqlite3_column_type(statement, 1);
  auto damaged = [&](std::string_view wanted) {
    return Entry{{},
                 _noun + " " + Quoted(key) + " has a damaged saved value: expected " + std::string(wanted) +
                     ", found " + ColumnKindName(kind)};
  };
  switch (expected) {
  case SavedType::Int: {
    if (kind != SQLITE_INTEGER) return damaged("an integer");
    const std::int64_t number = sqlite3_column_int64(statement, 1);
    // Without `wide`, 3000000000 is reported as unreadable because it exceeds 2147483647; with it,
    // the full 64-bit number is returned.
    if (!wide &&
        (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()))
      return Entry{{},
                   _noun + " " + Quoted(key) + " has a damaged saved value: " + std::to_string(number) +
                       " is out of the 32-bit range"};
    return Entry{SavedValue(std::in_place_index<0>, number), {}};
  }
  case SavedType::Float:
    // A whole number stored as an integer is accepted too, so 2 reads as 2.0.
    if (kind != SQLITE_FLOAT && kind != SQLITE_INTEGER) return damaged("a number");
    return Entry{SavedValue(std::in_place_index<1>, static_cast<float>(sqlite3_column_double(statement, 1))), {}};
  case SavedType::Bool: {
    if (kind != SQLITE_INTEGER) return damaged("0 or 1");
    const std::int64_t number = sqlite3_column_int64(statement, 1);
    if (number != 0 && number != 1) return damaged("0 or 1");
    return Entry{SavedValue(std::in_place_index<2>, number == 1), {}};
  }
  case SavedType::Text:
    if (kind != SQLITE_TEXT) return damaged("text");
    return Entry{SavedValue(std::in_place_index<3>, use.ColumnText(1)), {}};
  case SavedType::TextList: {
    if (kind != SQLITE_TEXT) return damaged("a JSON list of texts");
    // With exceptions turned off, bad JSON comes back as a discarded value, checked next.
    const auto parsed = nlohmann::json::parse(use.ColumnText(1), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return damaged("a JSON list of texts");
    std::vector<std::string> texts;
    texts.reserve(parsed.size());
    for (const auto& item : parsed) {
      // One wrong item rejects the whole list: ["a",3] is unreadable, while [] is a valid empty
      // list.
      if (!item.is_string()) return damaged("a JSON list of texts");
      texts.push_back(item.get<std::string>());
    }
    return Entry{SavedValue(std::in_place_index<4>, std::move(texts)), {}};
  }
  }
  return Entry{};
}

// Leaves the file unchanged: an unreadable row becomes a failure, and a missing key an empty
// optional.
Result<std::optional<SavedValue>> SavedValueTable::Read(std::string_view key, SavedType expected, bool wide) {
  auto found = Find(key, expected, wide);
  if (!found) return Failure{found.Error()};
  if (!found->unreadable.empty()) return Failure{found->unreadable};
  return std::move(found->value);
}

// The copy must come before the write, since the quarantine statement selects from the row that
// Write then replaces. Both share one transaction, so the old value is not overwritten without its
// copy being kept.
Result<SavedValue> SavedValueTable::ResetUnreadable(std::string_view key, const std::string& problem,
                                                    const SavedValue& fallback) {
  Transaction transaction(_connection);
  if (!transaction.BeginError().empty()) return Failure{DatabaseError("set aside", key)};
  sqlite3_stmt* statement = _connection.Prepare(_quarantineSql);
  if (!statement) return Failure{DatabaseError("set aside", key)};
  {
    StatementUse use(statement);
    if (!use.BindText(1, key) || !use.BindText(2, problem) || use.Step() != SQLITE_DONE)
      return Failure{DatabaseError("set aside", key)};
  }
  if (auto written = Write(key, fallback); !written) return Failure{written.Error()};
  // Commit returns its own error text, so that is used here rather than the connection's last
  // error.
  if (auto error = transaction.Commit(); !error.empty())
    return Failure{"Save file \"" + _connection.File().string() + "\": could not set aside " + Quoted(key) + ": " +
                   error};
  Log::Error("Save file \"" + _connection.File().string() + "\": " + problem + "; kept a copy in table " +
             QuarantineTable + " and reset it to " + Describe(fallback));
  return fallback;
}

// The fallback also sets the expected type. For a missing key it is returned without being
// written, so only an unreadable row causes a write here.
Result<SavedValue> SavedValueTable::ReadOrReset(std::string_view key, const SavedValue& fallback, bool wide) {
  auto found = Find(key, static_cast<SavedType>(fallback.index()), wide);
  if (!found) return Failure{found.Error()};
  if (!found->unreadable.empty()) return ResetUnreadable(key, found->unreadable, fallback);
  if (!found->value) return fallback;
  return std::move(*found->value);
}

// A missing key starts from the fallback: with fallback 0 and a change that adds 5, 5 is saved and
// returned. `change` should return the same type it was given, because Write stores whichever type
// comes back and later reads would find a mismatch.
Result<SavedValue> SavedValueTable::Update(std::string_view key, const SavedValue& fallback,
                                           const std::function<SavedValue(SavedValue)>& change, bool wide) {
  Transaction transaction(_connection);
  if (!transaction.BeginError().empty()) return Failure{DatabaseError("save", key)};
  // May reach ResetUnreadable, which opens its own Transaction inside this one, so Transaction has
  // to support nesting.
  auto current = ReadOrReset(key, fallback, wide);
  if (!current) return current;
  SavedValue next = change(std::move(*current));
  if (auto written = Write(key, next); !written) return Failure{written.Error()};
  if (auto error = transaction.Commit(); !error.empty())
    return Failure{"Save file \"" + _connection.File().string() + "\": could not save " + Quoted(key) + ": " + error};
  return next;
}

// Looks at the type name alone, so a type returned here does not mean that the value itself will
// pass the checks in Find.
Result<std::optional<SavedType>> SavedValueTable::TypeOf(std::string_view key) {
  sqlite3_stmt* statement = _connection.Prepare(_selectSql);
  if (!statement) return Failure{DatabaseError("read", key)};
  StatementUse use(statement);
  if (!use.BindText(1, key)) return Failure{DatabaseError("read", key)};
  const int step = use.Step();
  if (step == SQLITE_DONE) return std::optional<SavedType>();
  if (step != SQLITE_ROW) return Failure{DatabaseError("read", key)};
  const std::string typeName = use.ColumnText(0);
  const auto saved = TypeFromName(typeName);
  if (!saved)
    return Failure{_noun + " " + Quoted(key) + " has a damaged saved value: unknown type \"" + typeName + "\""};
  return std::optional<SavedType>(*saved);
}

// Deleting a missing key succeeds, because a DELETE that matches no row also ends in SQLITE_DONE.
// Copies in the quarantine table stay.
Result<void> SavedValueTable::Erase(std::string_view key) {
  sqlite3_stmt* statement = _connection.Prepare(_deleteSql);
  if (!statement) return Failure{DatabaseError("delete", key)};
  StatementUse use(statement);
  if (!use.BindText(1, key) || use.Step() != SQLITE_DONE) return Failure{DatabaseError("delete", key)};
  return {};
}

} // namespace Engine
