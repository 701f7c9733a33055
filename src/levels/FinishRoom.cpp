/*
 * Falls back to the Room on its own object when `room` is unset, then subscribes to its finish
 * with an empty handler.
 */
#include "levels/FinishRoom.h"

#include "levels/Room.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

void FinishRoom::VisitFields(Engine::FieldVisitor& v) { v.Field("room", room); }

void FinishRoom::Awake() {
  if (!room.Get()) room = Engine::Ref<Room>(GetGameObject().GetComponent<Room>());
  if (Room* own = room.Get()) own->OnFinishRoom.Subscribe(*this, [this](Room& finished) { RoomFinished(finished); });
}

void FinishRoom::RoomFinished(Room&) {}
