#pragma once
// What a run measured, for the one-line summary a headless run prints at its end
// ("hits": 12, "state": "WinState"). Components write to the current Runtime's report;
// values are kept in key order so the same run prints the same line.

#include <map>
#include <string>
#include <variant>

namespace Engine {

class RunReport {
public:
  using Value = std::variant<double, std::string, bool>;

  static void Set(const std::string& key, Value value);
  static void Add(const std::string& key, double amount);
  static const std::map<std::string, Value>& Values();
  static void Clear();
};

} // namespace Engine
