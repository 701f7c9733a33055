/*
 * Consuming the point only destroys its object; the owner is ignored and gains nothing.
 */
#include "collectables/XPPoint.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

void XPPoint::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("xp", xp);
}

void XPPoint::OnPick(Engine::GameObject& /*owner*/) { Engine::Destroy(GetGameObject()); }
