#pragma once
// FinishRoom: listens to the finish of the room on its object (`room`, that Room when left empty)
// and does nothing with it: a finished room wins the level by itself (CoreSettings'
// FinishOnRoomFinish or the room's `_winOnFinish`). Kept so that level files naming it load.
// Frame-loop thread only.

#include "core/GameStateMachineUser.h"

#include "engine/scene/Ref.h"

class Room;

class FinishRoom : public Quarn::Core::GameStateMachineUser {
public:
  Engine::Ref<Room> room;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;

private:
  void RoomFinished(Room& finished);
};
