/*
 * Puts the freeze settings after the base class's fields; colorTween is left out of the visit.
 */
#include "enemies/SlowDown.h"

#include "engine/scene/FieldVisitor.h"

void SlowDown::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("freezeColor", freezeColor);
  v.Field("meshRenderer", meshRenderer);
  v.Field("timer", timer);
  v.Field("normalColor", normalColor);
}
