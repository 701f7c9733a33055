#pragma once
// Private to engine/storage: one table of typed values by text key (the key-value store and the
// preference store each have one). Columns: key TEXT PRIMARY KEY, type TEXT (SavedTypeName), value.
// Ints and bools are stored as INTEGER, floats as REAL, texts as TEXT, lists of texts as a JSON
// array of strings in TEXT, so the file reads plainly in the sqlite3 shell.
//
// Entries that cannot be read as asked (another type, a damaged value) are never overwritten
// unseen: ReadOrReset and Update first copy the row into the quarantine table of the same file
// (QuarantineTable: id, store, key, type, value, problem, time), then put the fallback in its place.

#include "engine/core/Result.h"
#include "engine/storage/SavedType.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class SqliteConnection;

// Alternatives in SavedType order. Ints are held at 64 bits, as SQLite keeps them; 32-bit reads
// refuse what does not fit.
using SavedValue = std::variant<std::int64_t, float, bool, std::string, std::vector<std::string>>;

template <SavableValue T> SavedValue ToSavedValue(const T& value) {
  if constexpr (std::is_same_v<T, std::int32_t>)
    return SavedValue(std::in_place_index<0>, static_cast<std::int64_t>(value));
  else
    return SavedValue(std::in_place_type<T>, value);
}

template <SavableValue T> T FromSavedValue(SavedValue&& value) {
  if constexpr (std::is_same_v<T, std::int32_t>)
    return static_cast<std::int32_t>(std::get<0>(value)); // range checked by the read
  else
    return std::get<T>(std::move(value));
}

class SavedValueTable {
public:
  static constexpr const char* QuarantineTable = "saved_value_quarantine";

  // `table` must be a fixed name from this module (it is spliced into SQL, keys never are);
  // `noun` starts messages ("Key", "Preference").
  SavedValueTable(SqliteConnection& connection, std::string table, std::string noun);

  static std::string CreateSql(const std::string& table);
  static std::string CreateQuarantineSql();

  // One committed transaction: the value and its type replace any earlier entry under the key.
  Result<void> Write(std::string_view key, const SavedValue& value);
  // Absent: an empty optional. Saved as another type, damaged or unreadable: a failure. Int
  // entries must fit 32 bits unless `wide`.
  Result<std::optional<SavedValue>> Read(std::string_view key, SavedType expected, bool wide = false);
  // The saved value, or `fallback` when absent. An entry that cannot be read as the fallback's
  // type is copied into the quarantine table and replaced by the fallback, in one transaction, and
  // reported in one line through Engine::Log::Error; the next read finds the fallback. Fails only
  // when the database does.
  Result<SavedValue> ReadOrReset(std::string_view key, const SavedValue& fallback, bool wide = false);
  // ReadOrReset, then writes `change(value)`, all in one transaction; returns what was written.
  Result<SavedValue> Update(std::string_view key, const SavedValue& fallback,
                            const std::function<SavedValue(SavedValue)>& change, bool wide = false);
  Result<std::optional<SavedType>> TypeOf(std::string_view key);
  Result<void> Erase(std::string_view key);

private:
  // An entry as found: its value, or why it cannot be read as asked (`unreadable`).
  struct Entry {
    std::optional<SavedValue> value;
    std::string unreadable;
  };
  Result<Entry> Find(std::string_view key, SavedType expected, bool wide);
  Result<SavedValue> ResetUnreadable(std::string_view key, const std::string& problem, const SavedValue& fallback);
  std::string DatabaseError(std::string_view action, std::string_view key) const;

  SqliteConnection& _connection;
  std::string _noun;
  std::string _upsertSql;
  std::string _selectSql;
  std::string _deleteSql;
  std::string _quarantineSql;
};

} // namespace Engine
