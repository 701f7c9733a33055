/*
 * Pushes the won state when a squad member interacts, then switches on the object chosen in the
 * data, if any.
 */
#include "levels/Finish.h"

#include "levels/FinishConditions.h"

#include "engine/scene/FieldVisitor.h"

void Finish::VisitFields(Engine::FieldVisitor& v) {
  v.Field("isObjectInside", isObjectInside);
  v.Field("_activateOnWin", _activateOnWin);
}

void Finish::OnInteract(SquadMember&) {
  PushWinState();
  if (Engine::GameObject* shown = _activateOnWin.Get()) shown->SetActive(true);
}
