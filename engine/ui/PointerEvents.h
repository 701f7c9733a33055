#pragma once
// Pointer input for the UI, independent of where it comes from (mouse, touch, scripted input).
//
// The platform layer pushes UiPointerEvents into the scene's UiSystem as they happen; the system
// delivers them on the next event pass (the frame's Update phase) to the IPointerHandler components
// of the object that was hit. Positions are window pixels with the origin at the TOP left, as
// SDL and touch screens report them (the UI flips them to its bottom-left space).

#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

namespace Engine {

class EventList;
class GameObject;

enum class UiPointerPhase { Down, Up, Move };
// A mouse keeps hovering after its button is up; a finger leaves (exit) when it is lifted.
enum class UiPointerKind { Mouse, Touch };

struct UiPointerEvent {
  int id = 0;            // mouse: 0; touch: the finger's id
  glm::vec2 position{0}; // window pixels, origin top left
  UiPointerPhase phase = UiPointerPhase::Move;
  UiPointerKind kind = UiPointerKind::Mouse;
};

// What a handler is told. Positions here are UI screen pixels (origin bottom left).
struct PointerEventData {
  int pointerId = 0;
  UiPointerKind kind = UiPointerKind::Mouse;
  glm::vec2 position{0};
  glm::vec2 pressPosition{0};    // where the current press started
  Ref<GameObject> hitObject;     // the graphic's object the ray hit (may be a child of the receiver)
  Ref<GameObject> pressedObject; // the receiver of the current press, if any
};

// Implemented by components that react to the pointer (buttons, drag areas). The UI sends each
// event to every enabled handler component on the receiving object: the nearest object, from the
// hit graphic's object upwards, that carries at least one handler. Objects below a CanvasGroup that
// is not interactable receive nothing (the group still takes the ray when it blocks raycasts).
// Order for a press and release on one object: Down, Up, Click. Up goes to the object that got the
// Down, wherever the pointer is; Click only if the pointer is released over that same object.
// Called in the frame's Update phase, on the main thread; handlers may create or destroy objects.
// A handler that throws is logged with its class and the call, and the other handlers still run.
class IPointerHandler {
public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
};

// Implemented by buttons: the list of reactions a click on them runs. Components below the UI kit
// that carries the buttons (a settings switch) find a button on an object through this and add
// their reaction to it. The list lives as long as the button component. Main thread only.
class IUiButton {
public:
  virtual ~IUiButton() = default;
  virtual EventList& ClickEvents() = 0;
};

} // namespace Engine
