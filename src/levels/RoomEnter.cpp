/*
 * Turns the first arrival of a player-tagged object into a single OnRoomEnter event. Awake fills
 * references left unset from the children and subscribes Enter to the relay; Enter filters by tag,
 * sets the latch, drops the subscription and only then raises the event.
 */
#include "levels/RoomEnter.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

void RoomEnter::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("onEnterComponent", onEnterComponent);
  v.Field("doors", doors);
}

void RoomEnter::Awake() {
  if (!onEnterComponent)
    onEnterComponent =
        Engine::Ref<Quarn::Utilities::TriggerEnterRelay>(ChildrenGet<Quarn::Utilities::TriggerEnterRelay>());
  // A list with even one entry is kept as it is, so children are not added to a partly filled one.
  if (doors.empty())
    for (Door* door : ChildrenGets<Door>()) doors.emplace_back(door);
  if (Quarn::Utilities::TriggerEnterRelay* relay = onEnterComponent.Get())
    relay->OnEnter.Subscribe(*this, [this](Engine::Transform& entering, Engine::Transform&) { Enter(entering); });
  else
    Engine::Log::Error(ClassName() + " on '" + Name() +
                       "': onEnterComponent: expected a TriggerEnterRelay among its children, found none; the room "
                       "is never entered");
}

void RoomEnter::Enter(Engine::Transform& entering) {
  if (_entered) return;
  Engine::GameObject& object = entering.GetGameObject();
  if (!object.CompareTag("Player")) return;
  // Set before the event is raised, so a subscriber asking IsEntered() already gets true.
  _entered = true;
  if (Quarn::Utilities::TriggerEnterRelay* relay = onEnterComponent.Get()) relay->OnEnter.UnsubscribeOwner(*this);
  OnRoomEnter.Invoke(object.GetComponentInParent<KeyHolder>());
}

void RoomEnter::OpenDoors() {
  for (const Engine::Ref<Door>& door : doors)
    if (Door* open = door.Get()) open->OpenDoor();
}
