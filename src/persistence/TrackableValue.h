#pragma once
// TrackableValue<T>: one value and a Changed event raised with the new value after each change.
// The first value may come from a provider, run exactly once, at the first read or write.
// A write equal to the current value (the type's own ==, no tolerance) changes nothing and raises
// nothing. Changed subscribers run in subscription order (Engine::Event rules).
// Frame-loop thread only.

#include "engine/core/Event.h"

#include <functional>
#include <utility>

namespace Quarn::Common {

template <typename T> class TrackableValue {
public:
  explicit TrackableValue(T value = T{}, std::function<T()> firstGet = nullptr)
      : _value(std::move(value)), _firstGet(std::move(firstGet)) {}
  virtual ~TrackableValue() = default;
  TrackableValue(const TrackableValue&) = delete;
  TrackableValue& operator=(const TrackableValue&) = delete;

  virtual T Value() {
    FirstGet();
    return _value;
  }
  virtual void SetValue(const T& value) {
    FirstGet();
    if (_value == value) return;
    _value = value;
    if (!Changed.Empty()) Changed.Invoke(_value);
  }

  Engine::Event<T> Changed;

private:
  void FirstGet() {
    if (_firstGet && !_firstGetExecuted) {
      _firstGetExecuted = true;
      _value = _firstGet();
    }
  }

  T _value;
  std::function<T()> _firstGet;
  bool _firstGetExecuted = false;
};

} // namespace Quarn::Common
