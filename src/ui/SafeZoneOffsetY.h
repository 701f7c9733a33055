#pragma once
// SafeZoneOffsetY: on a screen with a notch or system bars (the safe area is shorter than the
// screen) it moves its object up by CoreSettings.safeZoneOffset on its first frame (the shipped -90
// moves it down by 90 screen units, out from under the notch). A UI object moves its anchored
// position, any other its world position. Nothing on a screen without one.

#include "core/SmartScript.h"

namespace Quarn::UI {

class SafeZoneOffsetY : public Core::SmartScript {
public:
  void Start() override;
};

} // namespace Quarn::UI
