#pragma once
// Door: a locked door between two rooms. Its object (or a child) carries a trigger collider;
// when a collider of an object tagged "Player" enters it and the KeyHolder on that object or one of
// its parents holds at least one key, one key is spent and the door opens. A key is spent once per
// opening: contacts with a door already open (the squad's other members and bodies, or walking back
// through it) spend nothing.
//
// OpenDoor: sets the animation trigger "Open" on `animator` (when there is one), marks the door
// opened, switches its navigation area on and raises OnOpen(door). CloseDoor does nothing.
// The look of the opening (ours): `_leaf`, when set, swings `_openAngle` degrees about its own up
// axis in `_openDuration` seconds (game time), and `_openFeedback` plays at the door.
//
// Navigation: the door's passage is the ground inside a NavMeshBox of kind Area among its children
// (`navArea`, looked up when not set). When created, the door switches that area off on the
// scene's NavMeshSurface, so bakes keep the passage closed; opening switches the area on, a
// toggle of polygon flags that agents obey at once (never a rebuild). A door without such a box
// logs one line naming it ("Door on 'Door 1': navArea: expected a NavMeshBox of kind Area among its
// children, found none; the door opens but no path goes through it") and still opens.
// Events fire inside the contact (physics step) or the call that opened it. Frame-loop thread only.

#include "feedbacks/FeedbackPlayer.h"

#include "core/SmartScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/navigation/NavMeshBox.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

class Door : public Quarn::Core::SmartScript {
public:
  static constexpr const char* kOpenTrigger = "Open";

  Engine::Ref<Engine::Animator> animator;
  glm::vec3 initPosition{0.0f}; // kept for designers; nothing reads it
  bool opened = false;
  Engine::Ref<Engine::NavMeshBox> navArea;
  Engine::Ref<Engine::GameObject> _leaf;
  float _openAngle = 100;
  float _openDuration = 0.8f;
  Engine::Ref<Quarn::FeedbackPlayer> _openFeedback;

  Engine::Event<Door&> OnOpen;

  bool IsOpened() const { return opened; }
  void OpenDoor();
  void CloseDoor() {}

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnTriggerEnter(Engine::Collider& other) override;

private:
  void SetPassage(bool open);
};
