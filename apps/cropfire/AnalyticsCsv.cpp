/*
 * Turns analytics events into one CSV string, with a row for every event in the order given. Name
 * and field cells pass through Quoted, so a comma inside one cannot shift the columns after it. An
 * event whose fields are not a JSON object still gets its row, with six empty cells.
 */
#include "AnalyticsCsv.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>

namespace Cropfire {

namespace {

constexpr std::array<const char*, 6> kFieldColumns = {"status", "progression", "score", "event", "value", "device"};

std::string Quoted(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string Cell(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  // Floats get three fixed decimals, so 2.5 becomes 2.500, while an integer 2 goes through dump()
  // and stays 2.
  if (value.is_number_float()) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value.get<double>());
    return text;
  }
  return value.dump();
}

} // namespace

std::string AnalyticsCsv(const std::vector<Engine::AnalyticsEvent>& events) {
  std::string csv = "id,time,name";
  for (const char* column : kFieldColumns) csv += std::string(",") + column;
  csv += "\n";
  for (const Engine::AnalyticsEvent& event : events) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", event.time);
    csv += std::to_string(event.id) + "," + time + "," + Quoted(event.name);
    // With exceptions off, malformed JSON gives a discarded value, for which is_object() below is
    // false.
    const nlohmann::json fields = nlohmann::json::parse(event.fieldsJson, nullptr, false);
    for (const char* column : kFieldColumns) {
      csv += ",";
      if (fields.is_object() && fields.contains(column)) csv += Quoted(Cell(fields[column]));
    }
    csv += "\n";
  }
  return csv;
}

} // namespace Cropfire
