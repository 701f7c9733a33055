/*
 * Reads the window's opening delay after the base class's fields and rejects a negative value.
 */
#include "ui/Window.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn::UI {

void Window::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_openDelay", _openDelay);
  if (_openDelay < 0) v.Reject("_openDelay", "seconds, 0 or more");
}

} // namespace Quarn::UI
