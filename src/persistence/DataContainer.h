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
//   Update(f)   SetValue(f(current)), where the store's read and write are one transaction.
//   IsEmpty()   the store's key-exists answer (true when an entry IS stored; the historic name).
//   Clear()     deletes the key; the cached and tracked values stay as they are.
// Store trouble never escapes (SaveStores::Report):
//   - an entry that cannot be read as T (another type, a damaged value) is kept in the save file's
//     quarantine table, reset to the default and reported once (KeyValueStore::LoadOrReset);
//   - a failed write is logged once; the value stays in the cache and reads answer it (even
//     always-load ones) until a later write of this container reaches the store;
//   - a failed read answers the cached value.
// Frame-loop thread only; a database must be installed in SaveStores.

#include "persistence/SaveStores.h"
#include "persistence/TrackableValue.h"

#include "engine/storage/SavedType.h"

#include <functional>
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
  // Returns the value written.
  T Update(const std::function<T(T)>& change) {
    if (!_alwaysSave || _unsaved || (!_alwaysLoad && _wasLoad)) {
      SetValue(change(Value()));
      return _value;
    }
    auto written = SaveStores::Report(SaveStores::KeyValues().Update<T>(_key, _defaultValue, change));
    if (!written) {
      // The store could not be read or written: go on from what this container knows.
      T next = change(_value);
      Common::TrackableValue<T>::SetValue(next);
      _value = std::move(next);
      _unsaved = true;
      return _value;
    }
    Common::TrackableValue<T>::SetValue(*written);
    _value = *written;
    _wasLoad = true;
    return _value;
  }

  bool IsEmpty() const { return SaveStores::KeyValues().Exists(_key); }
  void Clear() { SaveStores::Report(SaveStores::KeyValues().Delete(_key)); }
  void Save() { _unsaved = !SaveStores::Report(SaveStores::KeyValues().Save<T>(_key, _value)); }
  void Load() { _value = Stored(); }

  const std::string& Key() const { return _key; }
  const T& DefaultValue() const { return _defaultValue; }

private:
  T Stored() const {
    if (_unsaved) return _value;
    return SaveStores::Report(SaveStores::KeyValues().LoadOrReset<T>(_key, _defaultValue)).value_or(_value);
  }

  T _value;
  std::string _key;
  T _defaultValue;
  bool _wasLoad = false;
  bool _alwaysLoad;
  bool _alwaysSave;
  bool _unsaved = false; // the last write did not reach the store
};

} // namespace Quarn::Databases
