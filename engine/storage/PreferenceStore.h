#pragma once
// The engine's preference store: integers and floats by text key, in their own table of the save
// file (a key here never collides with one of the KeyValueStore).
//
// Ownership: a SaveDatabase owns it; get it with SaveDatabase::Preferences(). The reference is
// valid as long as that database lives. Main thread only.
//
// Every Set and Delete is its own committed transaction. An absent key reads as the fallback
// (0 unless the caller gives one). A key set as a float and read as an integer (or the other way)
// fails with `Preference "K" is saved as float, read as int`, never a reinterpreted number; other
// errors read as in KeyValueStore.h. An integer entry holds up to 64 bits: SetInt64/GetInt64 use
// the whole range (under the same "int" type), GetInt refuses what does not fit 32 bits. The
// ...OrReset reads replace an unreadable entry by the fallback after keeping a copy of it, as
// KeyValueStore::LoadOrReset does.

#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {

class SqliteConnection;
class SavedValueTable;

class PreferenceStore {
public:
  static constexpr const char* TableName = "preferences";

  explicit PreferenceStore(SqliteConnection& connection);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  [[nodiscard]] Result<void> SetInt(std::string_view key, std::int32_t value);
  [[nodiscard]] Result<std::int32_t> GetInt(std::string_view key, std::int32_t fallback = 0);
  [[nodiscard]] Result<void> SetInt64(std::string_view key, std::int64_t value);
  [[nodiscard]] Result<std::int64_t> GetInt64(std::string_view key, std::int64_t fallback = 0);
  [[nodiscard]] Result<std::int64_t> GetInt64OrReset(std::string_view key, std::int64_t fallback = 0);
  // NaN is refused.
  [[nodiscard]] Result<void> SetFloat(std::string_view key, float value);
  [[nodiscard]] Result<float> GetFloat(std::string_view key, float fallback = 0.0f);
  [[nodiscard]] Result<float> GetFloatOrReset(std::string_view key, float fallback = 0.0f);

  // A database failure is logged through Engine::Log::Error and answers false.
  bool HasKey(std::string_view key);
  [[nodiscard]] Result<void> DeleteKey(std::string_view key);

private:
  std::unique_ptr<SavedValueTable> _table;
};

} // namespace Engine
