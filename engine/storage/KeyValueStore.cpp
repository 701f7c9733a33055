/*
 * Converts typed values to and from SavedValue and leaves the storage itself to one
 * SavedValueTable. Writes go through ToSavedValue, reads come back through FromSavedValue, and the
 * table's errors are passed on unchanged. The template bodies live here, so the list at the end
 * decides which types callers can link against.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/SavedValueTable.h"

#include <utility>

namespace Engine {

KeyValueStore::KeyValueStore(SqliteConnection& connection)
    : _table(std::make_unique<SavedValueTable>(connection, TableName, "Key")) {}

// Defined here because the header only forward-declares SavedValueTable, and unique_ptr needs the
// complete type to delete it.
KeyValueStore::~KeyValueStore() = default;

template <SavableValue T> Result<void> KeyValueStore::Save(std::string_view key, const T& value) {
  return _table->Write(key, ToSavedValue(value));
}

template <SavableValue T> Result<T> KeyValueStore::Load(std::string_view key, T fallback) {
  auto read = _table->Read(key, SavedTypeOf<T>());
  if (!read) return Failure{read.Error()};
  // Read has three outcomes: a failed Result, an Ok holding an empty optional for an absent key,
  // or a value. Only absence gives the fallback; a type mismatch has already returned as a
  // failure.
  if (!read->has_value()) return fallback;
  return FromSavedValue<T>(std::move(**read));
}

template <SavableValue T> Result<T> KeyValueStore::Load(std::string_view key) {
  auto read = _table->Read(key, SavedTypeOf<T>());
  if (!read) return Failure{read.Error()};
  if (!read->has_value()) return Failure{"No value saved under key \"" + std::string(key) + "\""};
  return FromSavedValue<T>(std::move(**read));
}

template <SavableValue T> Result<T> KeyValueStore::LoadOrReset(std::string_view key, T fallback) {
  // The fallback travels in saved form so the table can store it itself. The answer has no
  // optional layer, because an absent key yields the fallback too.
  auto read = _table->ReadOrReset(key, ToSavedValue(fallback));
  if (!read) return Failure{read.Error()};
  return FromSavedValue<T>(std::move(*read));
}

template <SavableValue T>
Result<T> KeyValueStore::Update(std::string_view key, T fallback, const std::function<T(T)>& change) {
  // The table calls this between its read and its write. With 5 saved and a change that adds 1,
  // the callback unpacks 5, packs 6, and 6 is both stored and returned.
  auto written = _table->Update(key, ToSavedValue(fallback), [&](SavedValue value) {
    return ToSavedValue(change(FromSavedValue<T>(std::move(value))));
  });
  if (!written) return Failure{written.Error()};
  return FromSavedValue<T>(std::move(*written));
}

// A failed lookup arrives here as an empty optional, so it looks the same as an absent key.
bool KeyValueStore::Exists(std::string_view key) { return TypeOf(key).has_value(); }

std::optional<SavedType> KeyValueStore::TypeOf(std::string_view key) {
  auto type = _table->TypeOf(key);
  if (!type) {
    Log::Error(type.Error());
    return std::nullopt;
  }
  return *type;
}

Result<void> KeyValueStore::Delete(std::string_view key) { return _table->Erase(key); }

// Instantiates every template member for one type. A type missing from the list below fails at
// link time, so supporting a new one needs a line here.
#define CROPFIRE_KEY_VALUE_TYPE(T)                                                                                     \
  template Result<void> KeyValueStore::Save<T>(std::string_view, const T&);                                            \
  template Result<T> KeyValueStore::Load<T>(std::string_view, T);                                                      \
  template Result<T> KeyValueStore::Load<T>(std::string_view);                                                         \
  template Result<T> KeyValueStore::LoadOrReset<T>(std::string_view, T);                                               \
  template Result<T> KeyValueStore::Update<T>(std::string_view, T, const std::function<T(T)>&);
CROPFIRE_KEY_VALUE_TYPE(std::int32_t)
CROPFIRE_KEY_VALUE_TYPE(float)
CROPFIRE_KEY_VALUE_TYPE(bool)
CROPFIRE_KEY_VALUE_TYPE(std::string)
CROPFIRE_KEY_VALUE_TYPE(std::vector<std::string>)
#undef CROPFIRE_KEY_VALUE_TYPE

} // namespace Engine
