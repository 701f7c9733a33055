#pragma once
// RoomEnter: a room's entrance. `onEnterComponent` is the TriggerEnterRelay on the entrance trigger
// (the first among the object's children when not set); `doors` are the Doors among its children.
//
// When a collider of an object tagged "Player" enters the trigger, OnRoomEnter is raised with the
// KeyHolder on that object or one of its parents (null when there is none) and the entrance stops
// listening, so a room is entered once. Raised during the physics step.
// OpenDoors opens every door in `doors` (no gameplay code calls it); CloseDoors does nothing.
// Frame-loop thread only.

#include "levels/Door.h"

#include "squad/KeyHolder.h"
#include "utilities/TriggerEnterRelay.h"

#include "core/SmartScript.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

#include <vector>

class RoomEnter : public Quarn::Core::SmartScript {
public:
  Engine::Ref<Quarn::Utilities::TriggerEnterRelay> onEnterComponent;
  std::vector<Engine::Ref<Door>> doors;

  Engine::Event<KeyHolder*> OnRoomEnter;

  void OpenDoors();
  void CloseDoors() {}
  bool IsEntered() const { return _entered; }

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;

private:
  void Enter(Engine::Transform& entering);

  bool _entered = false;
};
