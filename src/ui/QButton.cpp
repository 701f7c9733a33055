/*
 * Gates pointer events on one flag and forwards them to the event lists. Each handler reads
 * _isInteractive when its own event arrives, so a listener that turns the button off during the
 * down also silences the up and click that follow. Clicked comes from the down or the click
 * handler, chosen by _clickIsPointerDown.
 */
#include "ui/QButton.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/UiGraphic.h"

namespace Quarn::UI {

void QButton::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("Clicked", Clicked);
  v.Field("_disabledAlpha", _disabledAlpha);
  v.Field("_clickIsPointerDown", _clickIsPointerDown);
  v.Field("PointerDown", PointerDown);
  v.Field("PointerUp", PointerUp);
  v.Field("MouseEnter", MouseEnter);
  v.Field("MouseExit", MouseExit);
  v.Field("needShowAdvancedProperties", needShowAdvancedProperties);
  v.Field("_isInteractive", _isInteractive);
}

void QButton::SetInteractive(bool value) {
  // VisitFields binds _isInteractive without touching any alpha, and a call with that same value
  // returns here, so the graphics keep their authored alpha until the state first changes.
  if (value == _isInteractive) return;
  const float alpha = value ? 1.0f : _disabledAlpha;
  for (Engine::UiGraphic* graphic : ChildrenGets<Engine::UiGraphic>()) graphic->SetAlpha(alpha);
  _isInteractive = value;
}

void QButton::OnPointerClick(const Engine::PointerEventData&) {
  if (!_isInteractive || _clickIsPointerDown) return;
  Clicked.Invoke();
}

void QButton::OnPointerDown(const Engine::PointerEventData&) {
  if (!_isInteractive) return;
  PointerDown.Invoke();
  if (_clickIsPointerDown) Clicked.Invoke();
}

void QButton::OnPointerUp(const Engine::PointerEventData&) {
  if (_isInteractive) PointerUp.Invoke();
}

void QButton::OnPointerEnter(const Engine::PointerEventData&) {
  if (_isInteractive) MouseEnter.Invoke();
}

void QButton::OnPointerExit(const Engine::PointerEventData&) {
  if (_isInteractive) MouseExit.Invoke();
}

} // namespace Quarn::UI
