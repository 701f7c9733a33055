#pragma once
// Local analytics: an append-only table of events (name, fields as a JSON object text, time) in
// the save file. Events are never changed or removed by the game.
//
// Ownership: a SaveDatabase owns it; get it with SaveDatabase::Analytics(). The reference is valid
// as long as that database lives. Main thread only. Each Append is its own committed transaction.

#include "engine/core/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SqliteConnection;

struct AnalyticsEvent {
  std::int64_t id = 0; // increases with every append, never reused
  std::string name;
  std::string fieldsJson; // the JSON object text exactly as appended
  double time = 0.0;      // the caller's clock, stored as given (seconds)
};

class AnalyticsLog {
public:
  static constexpr const char* TableName = "analytics_events";

  explicit AnalyticsLog(SqliteConnection& connection);
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

  // Fails when the name is empty or `fieldsJson` is not a JSON object (use "{}" for no fields).
  [[nodiscard]] Result<void> Append(std::string_view name, std::string_view fieldsJson, double time);
  // Events with an id above `afterId`, oldest first (all of them with the default).
  [[nodiscard]] Result<std::vector<AnalyticsEvent>> Read(std::int64_t afterId = 0);

private:
  SqliteConnection& _connection;
};

} // namespace Engine
