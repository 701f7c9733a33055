#pragma once
// RoomBar: the fill bar of the current room: 0 without a room; otherwise (counted enemies -
// living enemies) / counted enemies, the share of the room's enemies killed (0 while none is
// counted). When created it becomes the scene's room bar (CommonGameplayFacade::_roomBar()),
// which a room entered shows through SetRoom. The bar reads the room only as a RoomProgress, so it
// knows nothing else of Room. Frame-loop thread only.

#include "ui/FillBarBase.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class RoomBar : public Quarn::UI::FillBarBase {
public:
  Engine::Ref<Engine::Component> currentRoom; // a Room; absent once it is destroyed

  // `room` should be a RoomProgress (a Room); any other component shows as no room.
  void SetRoom(Engine::Component* room);
  float Calculate() override;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
};

namespace Quarn::Core::CommonGameplayFacade {
// The scene's room bar: the last one created, else the first active one; null without one.
RoomBar* _roomBar();
} // namespace Quarn::Core::CommonGameplayFacade
