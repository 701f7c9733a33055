/*
 * Builds the members of one JSON object as text in `_body`. Each adder calls Key first, which
 * writes the separator and the quoted name, then appends its value; Line adds the braces. Repeated
 * keys are not merged.
 */
#include "Summary.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Cropfire {

std::string Summary::Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and get
      // escaped instead of copied.
      if (static_cast<unsigned char>(c) < 0x20) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
        out += buffer;
      } else {
        out += c;
      }
    }
  }
  return out + "\"";
}

void Summary::Key(const std::string& key) {
  if (!_body.empty()) _body += ",";
  _body += Quote(key) + ":";
}

void Summary::Number(const std::string& key, double value) {
  Key(key);
  // JSON has no NaN or infinity.
  if (!std::isfinite(value)) {
    _body += "null";
    return;
  }
  // Whole values print without a fraction or exponent, and the limit keeps the cast in range: 3.0
  // gives 3, while 0.25 goes to to_chars.
  if (value == std::floor(value) && std::abs(value) < 1e15) {
    _body += std::to_string(static_cast<long long>(value));
    return;
  }
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  _body.append(buffer, result.ptr);
}

void Summary::Text(const std::string& key, const std::string& value) {
  Key(key);
  _body += Quote(value);
}

void Summary::Bool(const std::string& key, bool value) {
  Key(key);
  _body += value ? "true" : "false";
}

void Summary::Json(const std::string& key, const std::string& json) {
  Key(key);
  _body += json;
}

void Summary::Value(const std::string& key, const Engine::RunReport::Value& value) {
  if (auto* number = std::get_if<double>(&value))
    Number(key, *number);
  else if (auto* text = std::get_if<std::string>(&value))
    Text(key, *text);
  else if (auto* flag = std::get_if<bool>(&value))
    Bool(key, *flag);
}

} // namespace Cropfire
