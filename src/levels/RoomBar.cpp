/*
 * Publishes the latest bar to wake in a shared slot and computes its fill from the counts the
 * current room gives through RoomProgress.
 */
#include "levels/RoomBar.h"

#include "levels/RoomProgress.h"

#include "core/CommonGameplayFacade.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn::Core {
namespace {
FacadeSlot<RoomBar> roomBar;
}

RoomBar* CommonGameplayFacade::_roomBar() {
  return roomBar.GetOr([] { return SceneSearch<RoomBar>(); });
}

} // namespace Quarn::Core

void RoomBar::VisitFields(Engine::FieldVisitor& v) {
  FillBarBase::VisitFields(v);
  v.Field("currentRoom", currentRoom);
}

void RoomBar::Awake() { Quarn::Core::roomBar.Set(this); }

void RoomBar::SetRoom(Engine::Component* room) { currentRoom = Engine::Ref<Engine::Component>(room); }

float RoomBar::Calculate() {
  const auto* room = dynamic_cast<const RoomProgress*>(currentRoom.Get());
  if (!room || room->SpawnedEnemies() <= 0) return 0;
  // The divisor grows while portals spawn, so the fill can drop: 4 killed of 8 is 0.5, one more
  // spawned makes it 4/9.
  return (room->SpawnedEnemies() - room->EnemiesCount()) / room->SpawnedEnemies();
}
