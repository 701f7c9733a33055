#pragma once
// Private to engine/storage: one table of typed values by text key (the key-value store and the
// preference store each have one). Columns: key TEXT PRIMARY KEY, type TEXT (SavedTypeName), value.
// Ints and bools are stored as INTEGER, floats as REAL, texts as TEXT, lists of texts as a JSON
// array of strings in TEXT, so the file reads plainly in the sqlite3 shell.

#include "engine/core/Result.h"
#include "engine/storage/SavedType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class SqliteConnection;

// Alternatives in SavedType order.
using SavedValue = std::variant<std::int32_t, float, bool, std::string, std::vector<std::string>>;

class SavedValueTable {
public:
  // `table` must be a fixed name from this module (it is spliced into SQL, keys never are);
  // `noun` starts messages ("Key", "Preference").
  SavedValueTable(SqliteConnection& connection, std::string table, std::string noun);

  static std::string CreateSql(const std::string& table);

  // One committed transaction: the value and its type replace any earlier entry under the key.
  Result<void> Write(std::string_view key, const SavedValue& value);
  // Absent: an empty optional. Saved as another type, damaged or unreadable: a failure.
  Result<std::optional<SavedValue>> Read(std::string_view key, SavedType expected);
  Result<std::optional<SavedType>> TypeOf(std::string_view key);
  Result<void> Erase(std::string_view key);

private:
  std::string DatabaseError(std::string_view action, std::string_view key) const;

  SqliteConnection& _connection;
  std::string _noun;
  std::string _upsertSql;
  std::string _selectSql;
  std::string _deleteSql;
};

} // namespace Engine
