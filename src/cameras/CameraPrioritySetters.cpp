/*
 * Writes a configured priority to the virtual camera beside the component, through one helper that
 * the delayed setter and the two game state setters share.
 */
#include "cameras/CameraPrioritySetters.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn::Cameras {

void SetOwnCameraPriority(const Engine::Component& component, int priority) {
  if (Engine::VirtualCamera* camera = component.GetComponent<Engine::VirtualCamera>()) camera->priority = priority;
}

void SetCameraPriorityAfter::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_priority", _priority);
  v.Field("_after", _after);
}

void SetCameraPriorityAfter::Start() { StartRoutine(SetLater()); }

// The camera and _priority are read after the wait, so a priority changed meanwhile is the one
// applied.
Engine::Routine SetCameraPriorityAfter::SetLater() {
  co_await Engine::WaitSeconds{_after};
  SetOwnCameraPriority(*this, _priority);
}

void SetCameraPriorityOnGameRun::VisitFields(Engine::FieldVisitor& v) { v.Field("_priority", _priority); }

void SetCameraPriorityOnGameWin::VisitFields(Engine::FieldVisitor& v) { v.Field("_priority", _priority); }

} // namespace Quarn::Cameras
