/*
 * Start draws one phrase and hands it to the text on the same object.
 */
#include "ui/RandomPhraseLabel.h"

#include "utilities/EnumerableSugar.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/UiText.h"

#include <stdexcept>

namespace Quarn::UI {

void RandomPhraseLabel::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_phrases", _phrases);
}

void RandomPhraseLabel::Start() {
  Engine::UiText* text = Get<Engine::UiText>();
  // Tested before the draw, so the failing case takes nothing from the seeded generator.
  if (!text) throw std::logic_error(NoTextError);
  text->SetText(Utilities::EnumerableSugar::GetRandomElement(_phrases));
}

} // namespace Quarn::UI
