#pragma once
// MissingArgumentError: raised when a required object is absent or destroyed. ParamName() names
// the argument (or the operation) that was missing.

#include <stdexcept>
#include <string>

namespace Quarn::Utilities {

class MissingArgumentError : public std::invalid_argument {
public:
  explicit MissingArgumentError(std::string paramName)
      : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
        _paramName(std::move(paramName)) {}
  const std::string& ParamName() const { return _paramName; }

private:
  std::string _paramName;
};

} // namespace Quarn::Utilities
