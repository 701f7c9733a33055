#pragma once
// Outcome of an operation on outside input (files, saved data, options): a value, or a message
// that says what went wrong and where ("file: /path/to/field: expected X, found Y").

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace Engine {

struct Failure {
  std::string message;
};

template <typename T> class Result {
public:
  Result(T value) : _value(std::move(value)) {}
  Result(Failure failure) : _error(std::move(failure.message)) {}

  bool Ok() const { return _value.has_value(); }
  explicit operator bool() const { return Ok(); }
  const std::string& Error() const { return _error; }

  T& Value() {
    assert(Ok() && "Result::Value on a failed result: check Ok() first");
    return *_value;
  }
  const T& Value() const {
    assert(Ok() && "Result::Value on a failed result: check Ok() first");
    return *_value;
  }
  T* operator->() { return &Value(); }
  T& operator*() { return Value(); }

private:
  std::optional<T> _value;
  std::string _error;
};

template <> class Result<void> {
public:
  Result() = default;
  Result(Failure failure) : _error(std::move(failure.message)), _failed(true) {}

  bool Ok() const { return !_failed; }
  explicit operator bool() const { return Ok(); }
  const std::string& Error() const { return _error; }

private:
  std::string _error;
  bool _failed = false;
};

} // namespace Engine
