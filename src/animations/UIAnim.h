#pragma once
// UIAnim: base of the button press and hover animations. Placed on a button's object, it plays
// Positive() when the button goes down (Click) or the pointer enters it (Hover), and Negative()
// when it comes up or the pointer leaves.
//
// When created it makes sure its object has a button (an IUIAnimButton; a "QButton" is added when
// there is none). Each time it is enabled it adds Positive and Negative to the button's
// PointerDown / PointerUp (Click) or MouseEnter / MouseExit (Hover) lists. It never removes them:
// a UIAnim enabled twice plays twice per event. Once the component is destroyed its handlers do
// nothing. Handlers run in the frame's Update phase (the UI's pointer events).

#include "animations/UIAnimButton.h"

#include "core/SmartScript.h"

#include <cstdint>
#include <span>

namespace Engine {
struct EnumEntry;
}

namespace Quarn::Animations {

enum class UIEvent : std::int32_t { Click = 0, Hover = 1 };
std::span<const Engine::EnumEntry> EnumEntries(UIEvent);

class UIAnim : public Core::SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;

  virtual void Positive() = 0;
  virtual void Negative() = 0;
  // Both event kinds need a button on the object.
  bool IsButtonRequired() const { return true; }

  UIEvent eventType = UIEvent::Click;
  float duration = 0.2f;
};

} // namespace Quarn::Animations
