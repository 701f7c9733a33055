/*
 * Keeps integer and float preferences in a SavedValueTable of their own. The public methods are
 * thin: reads go through two local helpers that pick the saved type from T, and writes build a
 * SavedValue directly. Both integer widths share one stored form, so the width matters only when
 * reading.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/storage/SavedValueTable.h"

namespace Engine {

namespace {

// T is float or std::int64_t, the types SavedValue holds a preference in. Ints must fit 32 bits
// unless `wide`.
template <typename T> Result<T> ReadOr(SavedValueTable& table, std::string_view key, T fallback, bool wide) {
  auto read = table.Read(key, std::is_same_v<T, float> ? SavedType::Float : SavedType::Int, wide);
  if (!read) return Failure{read.Error()};
  if (!read->has_value()) return fallback;
  // std::get throws if the variant holds another alternative, so this relies on the type requested
  // from Read above matching T.
  return std::get<T>(**read);
}

template <typename T> Result<T> ReadOrReset(SavedValueTable& table, std::string_view key, T fallback) {
  // Naming the alternative builds exactly T, with no implicit conversion choosing another one.
  // Wide is passed as true, so integers use the full 64-bit range.
  auto read = table.ReadOrReset(key, SavedValue(std::in_place_type<T>, fallback), true);
  if (!read) return Failure{read.Error()};
  return std::get<T>(*read);
}

} // namespace

PreferenceStore::PreferenceStore(SqliteConnection& connection)
    : _table(std::make_unique<SavedValueTable>(connection, TableName, "Preference")) {}

PreferenceStore::~PreferenceStore() = default;

// Widening loses nothing, and the entry can then be read by either GetInt or GetInt64.
Result<void> PreferenceStore::SetInt(std::string_view key, std::int32_t value) { return SetInt64(key, value); }

Result<std::int32_t> PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) {
  // Passing false for wide makes the read refuse numbers beyond 32 bits, which keeps the cast
  // below lossless. For example, 3000000000 stored by SetInt64 exceeds 2147483647 and comes back
  // as a failure, not as a negative number.
  auto read = ReadOr<std::int64_t>(*_table, key, fallback, false);
  if (!read) return Failure{read.Error()};
  return static_cast<std::int32_t>(*read);
}

Result<void> PreferenceStore::SetInt64(std::string_view key, std::int64_t value) {
  // The alternative is chosen by position, so this depends on the integer staying first in
  // SavedValue.
  return _table->Write(key, SavedValue(std::in_place_index<0>, value));
}

Result<std::int64_t> PreferenceStore::GetInt64(std::string_view key, std::int64_t fallback) {
  return ReadOr<std::int64_t>(*_table, key, fallback, true);
}

Result<std::int64_t> PreferenceStore::GetInt64OrReset(std::string_view key, std::int64_t fallback) {
  return ReadOrReset(*_table, key, fallback);
}

Result<void> PreferenceStore::SetFloat(std::string_view key, float value) {
  return _table->Write(key, SavedValue(std::in_place_type<float>, value));
}

Result<float> PreferenceStore::GetFloat(std::string_view key, float fallback) {
  return ReadOr<float>(*_table, key, fallback, false);
}

Result<float> PreferenceStore::GetFloatOrReset(std::string_view key, float fallback) {
  return ReadOrReset(*_table, key, fallback);
}

bool PreferenceStore::HasKey(std::string_view key) {
  auto type = _table->TypeOf(key);
  if (!type) {
    Log::Error(type.Error());
    return false;
  }
  // The lookup succeeded at this point; an empty optional means the key is absent.
  return type->has_value();
}

Result<void> PreferenceStore::DeleteKey(std::string_view key) { return _table->Erase(key); }

} // namespace Engine
