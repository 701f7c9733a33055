#pragma once
// QButton: the UI kit's button. Receives the UI's pointer events (engine/ui/PointerEvents.h) on
// its object and raises its event lists, which designers fill in data and code adds listeners to.
//
// Raise order (every pointer event is ignored while the button is not interactive):
//   down   PointerDown, then Clicked when _clickIsPointerDown
//   up     PointerUp
//   click  Clicked, unless _clickIsPointerDown (it was raised on the down already)
//   enter  MouseEnter;  exit  MouseExit
// The UI sends down, up, click in that order, and click only when the pointer went down and up
// over this button. Events are raised in the frame's Update phase, on the frame-loop thread.
//
// SetInteractive with a value different from the current one sets, at once, the alpha of every UI
// graphic on the button's object and its active children to 1 (interactive) or _disabledAlpha,
// then stores the value; setting the same value does nothing.

#include "animations/UIAnimButton.h"
#include "core/SmartScript.h"

#include "engine/scene/EventList.h"
#include "engine/ui/PointerEvents.h"

namespace Quarn::UI {

class QButton : public Core::SmartScript,
                public Engine::IPointerHandler,
                public Engine::IUiButton,
                public Animations::IUIAnimButton {
public:
  void VisitFields(Engine::FieldVisitor& v) override;

  bool IsInteractive() const { return _isInteractive; }
  void SetInteractive(bool value);
  void SetPointerDownAsClick() { _clickIsPointerDown = true; }
  // The editor's "Switch advanced" command.
  void SwitchAdvanced() { needShowAdvancedProperties = !needShowAdvancedProperties; }
  float DisabledAlpha() const { return _disabledAlpha; }

  void OnPointerClick(const Engine::PointerEventData& eventData) override;
  void OnPointerDown(const Engine::PointerEventData& eventData) override;
  void OnPointerUp(const Engine::PointerEventData& eventData) override;
  void OnPointerEnter(const Engine::PointerEventData& eventData) override;
  void OnPointerExit(const Engine::PointerEventData& eventData) override;

  Engine::EventList& ClickEvents() override { return Clicked; }
  Engine::EventList& PointerDownEvents() override { return PointerDown; }
  Engine::EventList& PointerUpEvents() override { return PointerUp; }
  Engine::EventList& MouseEnterEvents() override { return MouseEnter; }
  Engine::EventList& MouseExitEvents() override { return MouseExit; }

  Engine::EventList Clicked;
  Engine::EventList PointerDown;
  Engine::EventList PointerUp;
  Engine::EventList MouseEnter;
  Engine::EventList MouseExit;
  bool needShowAdvancedProperties = false;

protected:
  float _disabledAlpha = 0.7f;
  bool _clickIsPointerDown = false;
  bool _isInteractive = true;
};

} // namespace Quarn::UI
