#pragma once
// The one JSON line a headless run prints at its end. Keys keep insertion order; numbers are
// written in their shortest exact form, so the same run prints the same line.

#include "engine/scene/RunReport.h"

#include <string>

namespace Cropfire {

class Summary {
public:
  void Number(const std::string& key, double value);
  void Text(const std::string& key, const std::string& value);
  void Bool(const std::string& key, bool value);
  void Value(const std::string& key, const Engine::RunReport::Value& value);
  // `json` written as it is: an array or object the caller made (RunSummary::LevelsJson).
  void Json(const std::string& key, const std::string& json);
  std::string Line() const { return "{" + _body + "}"; }

  static std::string Quote(const std::string& text);

private:
  void Key(const std::string& key);
  std::string _body;
};

} // namespace Cropfire
