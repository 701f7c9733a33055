#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/storage/SavedValueTable.h"

namespace Engine {

namespace {

template <typename T> Result<T> ReadOr(SavedValueTable& table, std::string_view key, T fallback) {
  auto read = table.Read(key, SavedTypeOf<T>());
  if (!read) return Failure{read.Error()};
  if (!read->has_value()) return fallback;
  return std::get<T>(**read);
}

} // namespace

PreferenceStore::PreferenceStore(SqliteConnection& connection)
    : _table(std::make_unique<SavedValueTable>(connection, TableName, "Preference")) {}

PreferenceStore::~PreferenceStore() = default;

Result<void> PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  return _table->Write(key, SavedValue(std::in_place_type<std::int32_t>, value));
}

Result<std::int32_t> PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) {
  return ReadOr(*_table, key, fallback);
}

Result<void> PreferenceStore::SetFloat(std::string_view key, float value) {
  return _table->Write(key, SavedValue(std::in_place_type<float>, value));
}

Result<float> PreferenceStore::GetFloat(std::string_view key, float fallback) { return ReadOr(*_table, key, fallback); }

bool PreferenceStore::HasKey(std::string_view key) {
  auto type = _table->TypeOf(key);
  if (!type) {
    Log::Error(type.Error());
    return false;
  }
  return type->has_value();
}

Result<void> PreferenceStore::DeleteKey(std::string_view key) { return _table->Erase(key); }

} // namespace Engine
