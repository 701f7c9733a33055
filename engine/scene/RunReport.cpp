/*
 * Keeps a run's named values in one process-wide map, created on first use.
 */
#include "engine/scene/RunReport.h"

namespace Engine {

namespace {
std::map<std::string, RunReport::Value>& Store() {
  static std::map<std::string, RunReport::Value> values;
  return values;
}
} // namespace

void RunReport::Set(const std::string& key, Value value) { Store()[key] = std::move(value); }

void RunReport::Add(const std::string& key, double amount) {
  // A missing key starts as the double 0; a string or bool is replaced by the amount.
  auto& slot = Store()[key];
  if (auto* number = std::get_if<double>(&slot)) {
    *number += amount;
  } else {
    slot = amount;
  }
}

const std::map<std::string, RunReport::Value>& RunReport::Values() { return Store(); }
void RunReport::Clear() { Store().clear(); }

} // namespace Engine
