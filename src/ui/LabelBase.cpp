/*
 * Writes a prefix plus a subclass's text into a UI label, once at the start and then at the rate
 * the subclass gives.
 */
#include "ui/LabelBase.h"

#include "persistence/GameProgressionDatabase.h"
#include "utilities/QMath.h"

#include "core/CommonGameplayFacade.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"

namespace Quarn::UI {

void LabelBase::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_label", _label);
  v.Field("_preText", _preText);
}

void LabelBase::Start() {
  Redraw();
  _nextRedraw = Engine::Time::Now() + StartRate();
}

void LabelBase::Update() {
  const float rate = UpdateRate();
  // A negative rate redraws each frame, and 0 leaves the text from Start.
  if (rate < 0) {
    Redraw();
  } else if (rate > 0 && Engine::Time::Now() >= _nextRedraw) {
    Redraw();
    // Counts from the due time, not from now, so lateness does not add up: due at 2.0 and drawn at
    // 2.03, a rate of 0.5 gives 2.5.
    _nextRedraw += rate;
  }
}

void LabelBase::Redraw() {
  if (Engine::UiText* label = _label.Get()) label->SetText(_preText + GetText());
}

std::string FPSLabel::GetText() {
  const float frame = Engine::Time::UnscaledDeltaTime();
  // Avoids dividing by a zero frame time.
  if (frame <= 0) return "0";
  return std::to_string(Utilities::QMath::Round(1.0f / frame));
}

std::string LevelLabel::GetText() {
  auto* db = Core::CommonGameplayFacade::_db();
  return std::to_string(db ? db->PassedLevels.Value() + 1 : 1);
}

} // namespace Quarn::UI
