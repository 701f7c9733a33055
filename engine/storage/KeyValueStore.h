#pragma once
// The key-value persistent store: typed values (int, float, bool, text, list of texts) by text key,
// kept in the save file of a SaveDatabase.
//
// Ownership: a SaveDatabase owns its store; get it with SaveDatabase::KeyValues(). The reference is
// valid as long as that database lives. Main thread only, any phase of the frame.
//
// Durability: every Save and Delete is its own committed transaction; once it returns Ok the
// change survives a crash of the game.
//
// Keys are outside input: any text (quotes, SQL, empty, non-ASCII) is an ordinary key.
//
// Errors (a Result, never a silent default):
//   - absent key: Load with a fallback returns the fallback; Load without one fails with
//     `No value saved under key "K"`;
//   - saved as another type: Load fails with `Key "K" is saved as text, read as int`
//     (the names are SavedTypeName's). Saving under a key replaces its value and its type;
//   - an entry that does not decode (edited or damaged file): `Key "K" has a damaged saved value: ...`;
//   - SQLite failures: `Save file "PATH": could not save "K": <SQLite message>`.
// LoadOrReset and Update do not fail on a value they cannot read: they keep a copy of the entry in
// the quarantine table of the same file, put the fallback in its place and say so once through
// Engine::Log::Error (`Save file "PATH": Key "K" is saved as text, read as int; kept a copy in
// table saved_value_quarantine and reset it to 0`). They fail only when SQLite does.
// Beware that `Result<bool>` converts to true when Ok: test `Value()`, not the result, for a bool.

#include "engine/core/Result.h"
#include "engine/storage/SavedType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SqliteConnection;
class SavedValueTable;

class KeyValueStore {
public:
  static constexpr const char* TableName = "key_values";

  // Built by SaveDatabase.
  explicit KeyValueStore(SqliteConnection& connection);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Stores the value under the key, replacing what was there. Floats that are NaN and lists holding
  // text that is not UTF-8 are refused (the file could not give them back).
  template <SavableValue T> [[nodiscard]] Result<void> Save(std::string_view key, const T& value);
  [[nodiscard]] Result<void> Save(std::string_view key, const char* text) { return Save(key, std::string(text)); }

  // The saved value, or `fallback` when nothing is saved under the key.
  template <SavableValue T> [[nodiscard]] Result<T> Load(std::string_view key, T fallback);
  [[nodiscard]] Result<std::string> Load(std::string_view key, const char* fallback) {
    return Load(key, std::string(fallback));
  }
  // The saved value; absence is a failure (ask Exists first).
  template <SavableValue T> [[nodiscard]] Result<T> Load(std::string_view key);
  // The saved value, or `fallback` when absent or unreadable (then reset to it, as above).
  template <SavableValue T> [[nodiscard]] Result<T> LoadOrReset(std::string_view key, T fallback);
  // Reads the value (as LoadOrReset), saves `change(value)` and returns it, in one transaction:
  // nothing can write the key between the read and the write.
  template <SavableValue T>
  [[nodiscard]] Result<T> Update(std::string_view key, T fallback, const std::function<T(T)>& change);

  // True when an entry of any type is saved under the key. A database failure is logged through
  // Engine::Log::Error and answers false.
  bool Exists(std::string_view key);
  // The type saved under the key, or empty when absent (failures logged as for Exists).
  std::optional<SavedType> TypeOf(std::string_view key);
  // Removes the entry; deleting an absent key is Ok.
  [[nodiscard]] Result<void> Delete(std::string_view key);

private:
  std::unique_ptr<SavedValueTable> _table;
};

} // namespace Engine
