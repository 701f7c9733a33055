#pragma once
// IUIAnimButton: what a button UI animation (UIAnim) needs from the button on its object: the four
// press and hover event lists it adds its motions to. The UI kit's QButton implements it; the
// interface lives here so that the animations layer does not depend on the UI kit above it.
// Frame-loop thread only.

#include "engine/scene/EventList.h"

namespace Quarn::Animations {

class IUIAnimButton {
public:
  virtual ~IUIAnimButton() = default;
  virtual Engine::EventList& PointerDownEvents() = 0;
  virtual Engine::EventList& PointerUpEvents() = 0;
  virtual Engine::EventList& MouseEnterEvents() = 0;
  virtual Engine::EventList& MouseExitEvents() = 0;
};

// The registered class name of the button added to an object whose UIAnim finds none.
inline constexpr const char* UIAnimButtonClassName = "QButton";

} // namespace Quarn::Animations
