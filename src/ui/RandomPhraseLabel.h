#pragma once
// RandomPhraseLabel: on its first frame writes a phrase drawn at random (EnumerableSugar, through
// the seeded generator) from `_phrases` into the UI text on its own object. Without a text it
// throws std::logic_error "text wanted to have default font". (World-space texts do not exist in
// the engine yet; when they do, each text present gets its own draw.)

#include "core/SmartScript.h"

#include <string>
#include <vector>

namespace Quarn::UI {

class RandomPhraseLabel : public Core::SmartScript {
public:
  static constexpr const char* NoTextError = "text wanted to have default font";

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;

protected:
  std::vector<std::string> _phrases;
};

} // namespace Quarn::UI
