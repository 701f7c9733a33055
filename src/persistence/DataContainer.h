#pragma once
// DataContainer<T>: a tracked value saved under a text key in the key-value store (SaveStores).
// T is std::int32_t, float, bool or std::string.
//
// It holds two copies: the tracked value of the base (only used to decide whether a write is a
// change, so Changed fires when the value differs from the last one written through this object,
// or from the default) and its own cached stored value.
//   Value()     always-load: the store's value, or the default when the key is absent (no cache);
//               otherwise the first read loads once and later reads answer from the cache.
//   SetValue()  base write (change test, Changed), then the cache, then with always-save the
//               store, whether or not the value changed.
//   IsEmpty()   the store's key-exists answer (true when an entry IS stored; the historic name).
//   Clear()     deletes the key; the cached and tracked values stay as they are.
// A store failure (a key saved as another type, a damaged entry, no database open) throws
// std::runtime_error with the store's message: never a silent default. Frame-loop thread only.

#include "persistence/SaveStores.h"
#include "persistence/TrackableValue.h"

#include "engine/storage/SavedType.h"

#include <string>

namespace Quarn::Databases {

template <typename T>
requires(Engine::SavableValue<T> && !std::is_same_v<T, std::vector<std::string>>) class DataContainer
    : public Common::TrackableValue<T> {
public:
  DataContainer(std::string key, T defaultValue, bool alwaysLoad, bool alwaysSave)
      : Common::TrackableValue<T>(defaultValue), _value(defaultValue), _key(std::move(key)),
        _defaultValue(std::move(defaultValue)), _alwaysLoad(alwaysLoad), _alwaysSave(alwaysSave) {}

  T Value() override {
    if (_alwaysLoad) return Stored();
    if (!_wasLoad) {
      Load();
      _wasLoad = true;
    }
    return _value;
  }
  void SetValue(const T& value) override {
    Common::TrackableValue<T>::SetValue(value);
    _value = value;
    if (_alwaysSave) Save();
  }

  bool IsEmpty() const { return SaveStores::KeyValues().Exists(_key); }
  void Clear() { SaveStores::Check(SaveStores::KeyValues().Delete(_key)); }
  void Save() { SaveStores::Check(SaveStores::KeyValues().Save<T>(_key, _value)); }
  void Load() { _value = Stored(); }

  const std::string& Key() const { return _key; }
  const T& DefaultValue() const { return _defaultValue; }

private:
  T Stored() const { return SaveStores::Check(SaveStores::KeyValues().Load<T>(_key, _defaultValue)); }

  T _value;
  std::string _key;
  T _defaultValue;
  bool _wasLoad = false;
  bool _alwaysLoad;
  bool _alwaysSave;
};

} // namespace Quarn::Databases
